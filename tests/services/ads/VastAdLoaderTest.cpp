#include "game/services/ads/VastAdLoader.h"

#include "engine/platform/LogCapture.h"
#include "game/services/ads/HttpAdFetcher.h"
#include "services/ads/AdTestDocuments.h"
#include "support/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace
{
using game::AdLoadResult;
using game::VastAdLoader;

constexpr const char* kServer = "https://ads.example";

class VastAdLoaderTest : public testing::Test
{
protected:
    std::optional<AdLoadResult> Load(const std::string& url)
    {
        std::optional<AdLoadResult> outcome;
        VastAdLoader loader(m_Fetcher, url, 0,
                            [&outcome](AdLoadResult result) { outcome = std::move(result); });
        // Each fetch completes in the next drain; a chain of five wrappers takes seven.
        for (int drain = 0; drain < 20 && !outcome; ++drain)
            m_Queue.Drain();
        return outcome;
    }

    engine::LogCapture m_Log{false};
    engine::MainThreadQueue m_Queue;
    std::shared_ptr<support::FakeHttpClient> m_Http = std::make_shared<support::FakeHttpClient>(m_Queue);
    std::shared_ptr<game::AdFetcher> m_Fetcher =
        std::make_shared<game::HttpAdFetcher>(kServer, m_Http, m_Queue);
};

TEST_F(VastAdLoaderTest, LoadsAnInlineAdAndDecodesItsCreative)
{
    m_Http->Serve("https://ads.example/rewarded.xml",
                  support::InLineVast("https://t.example", "00:00:06", "skipoffset=\"50%\""));
    m_Http->Serve("https://t.example/creative.png", support::CreativePng(9, 16));

    const std::optional<AdLoadResult> result = Load(m_Fetcher->AdUnitUrl("rewarded"));
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->ad) << result->error;
    EXPECT_EQ(result->ad->title, "Test advert");
    EXPECT_DOUBLE_EQ(result->ad->durationSeconds, 6.0);
    EXPECT_EQ(result->ad->skipAfterSeconds, 3.0);
    ASSERT_TRUE(result->ad->creative);
    EXPECT_EQ(result->ad->creative->Width(), 9);
    EXPECT_EQ(result->ad->creative->Height(), 16);
    EXPECT_EQ(m_Http->RequestedUrls(), (std::vector<std::string>{"https://ads.example/rewarded.xml",
                                                                 "https://t.example/creative.png"}));
    EXPECT_EQ(m_Http->Requests()[0].maxBodyBytes, VastAdLoader::MaxDocumentBytes);
    EXPECT_EQ(m_Http->Requests()[1].maxBodyBytes, VastAdLoader::MaxCreativeBytes);
}

// A chain of `wrappers` wrappers before the inline ad; each adds its own impression and start address.
void ServeChain(support::FakeHttpClient& http, int wrappers)
{
    for (int depth = 0; depth < wrappers; ++depth)
        http.Serve("https://w.example/" + std::to_string(depth) + ".xml",
                   support::WrapperVast("https://w.example/" + std::to_string(depth + 1) + ".xml",
                                        "https://w" + std::to_string(depth) + ".example"));
    http.Serve("https://w.example/" + std::to_string(wrappers) + ".xml",
               support::InLineVast("https://t.example"));
    http.Serve("https://t.example/creative.png", support::CreativePng());
}

TEST_F(VastAdLoaderTest, FollowsWrappersAndKeepsTheirImpressionsAndTrackingFirst)
{
    ServeChain(*m_Http, 2);
    const std::optional<AdLoadResult> result = Load("https://w.example/0.xml");
    ASSERT_TRUE(result && result->ad) << (result ? result->error : "no answer");
    EXPECT_EQ(result->ad->impressions,
              (std::vector<std::string>{"https://w0.example/impression", "https://w1.example/impression",
                                        "https://t.example/impression"}));
    std::vector<std::string> starts;
    for (const game::VastTrackingEvent& event : result->ad->trackingEvents)
        if (event.event == "start")
            starts.push_back(event.url);
    EXPECT_EQ(starts, (std::vector<std::string>{"https://w0.example/start", "https://w1.example/start",
                                                "https://t.example/start"}));
}

TEST_F(VastAdLoaderTest, FollowsFiveWrappersAndRefusesASixth)
{
    ServeChain(*m_Http, VastAdLoader::MaxWrapperDepth);
    const std::optional<AdLoadResult> five = Load("https://w.example/0.xml");
    ASSERT_TRUE(five);
    EXPECT_TRUE(five->ad) << five->error;

    ServeChain(*m_Http, VastAdLoader::MaxWrapperDepth + 1);
    const std::optional<AdLoadResult> six = Load("https://w.example/0.xml");
    ASSERT_TRUE(six);
    EXPECT_FALSE(six->ad);
    EXPECT_NE(six->error.find("more than 5 wrappers"), std::string::npos) << six->error;
}

TEST_F(VastAdLoaderTest, AWrapperThatPointsAtItselfEndsAtTheDepthLimit)
{
    m_Http->Serve("https://w.example/loop.xml",
                  support::WrapperVast("https://w.example/loop.xml", "https://w.example"));
    const std::optional<AdLoadResult> result = Load("https://w.example/loop.xml");
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ad);
    EXPECT_EQ(m_Http->CountOf("https://w.example/loop.xml"), VastAdLoader::MaxWrapperDepth + 1);
}

struct FailedLoad
{
    const char* name;
    std::string document;
    std::string creative;
    const char* errorPart;
};

void PrintTo(const FailedLoad& row, std::ostream* out)
{
    *out << '"' << row.name << '"';
}

class VastAdLoaderFails : public VastAdLoaderTest, public testing::WithParamInterface<FailedLoad>
{
};

TEST_P(VastAdLoaderFails, WithTheReason)
{
    if (!GetParam().document.empty())
        m_Http->Serve("https://ads.example/unit.xml", GetParam().document);
    if (!GetParam().creative.empty())
        m_Http->Serve("https://t.example/creative.png", GetParam().creative);
    const std::optional<AdLoadResult> result = Load("https://ads.example/unit.xml");
    ASSERT_TRUE(result) << "a failed load still answers";
    EXPECT_FALSE(result->ad);
    EXPECT_NE(result->error.find(GetParam().errorPart), std::string::npos) << result->error;
}

std::string PngClaimingSize(std::uint32_t width, std::uint32_t height)
{
    std::string png = support::CreativePng();
    for (int i = 0; i < 4; ++i)
    {
        png[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xFF);
        png[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xFF);
    }
    return png;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, VastAdLoaderFails,
    testing::Values(
        FailedLoad{"NoDocument", "", "", "HTTP status 404"},
        FailedLoad{"BadXml", "<VAST><Ad><InLine>", "", "bad VAST document: not well-formed XML"},
        FailedLoad{"HugeDocument", "<VAST>" + std::string(VastAdLoader::MaxDocumentBytes, ' ') + "</VAST>",
                   "", "body over the limit"},
        FailedLoad{"VideoOnly", support::InLineVast("https://t.example", "00:00:04", "", "video/mp4"),
                   support::CreativePng(), "has an image creative"},
        FailedLoad{"CreativeMissing", support::InLineVast("https://t.example"), "", "HTTP status 404"},
        FailedLoad{"CreativeNotPng", support::InLineVast("https://t.example"), "GIF89a not a png at all here",
                   "not a PNG"},
        FailedLoad{"CreativeTooLarge", support::InLineVast("https://t.example"),
                   PngClaimingSize(100000, 100000), "more than the 4096"},
        FailedLoad{"CreativeCorrupt", support::InLineVast("https://t.example"),
                   support::CreativePng().substr(0, 40), "could not be decoded"},
        FailedLoad{"FileUrlInWrapper", support::WrapperVast("file:///etc/passwd", "https://w.example"), "",
                   "only http and https"},
        FailedLoad{"FileUrlCreative", support::InLineVast("file:///tmp"), "", "only http and https"}),
    [](const testing::TestParamInfo<FailedLoad>& row) { return row.param.name; });

/// A wrapper with an error address, pointing at https://w.example/next.xml.
std::string WrapperWithError()
{
    std::string wrapper = support::WrapperVast("https://w.example/next.xml", "https://w.example");
    const std::string at = "<Wrapper>";
    return wrapper.insert(
        wrapper.find(at) + at.size(),
        "<Error>https://w.example/error?code=[ERRORCODE]&cb=[CACHEBUSTING]&x=[OTHER]</Error>");
}

struct ToldError
{
    const char* name;
    std::string next;
    int code;
};

void PrintTo(const ToldError& row, std::ostream* out)
{
    *out << '"' << row.name << '"';
}

class VastAdLoaderTellsErrors : public VastAdLoaderTest, public testing::WithParamInterface<ToldError>
{
};

TEST_P(VastAdLoaderTellsErrors, ToEveryErrorAddressOfTheChainWithItsCode)
{
    m_Http->Serve("https://w.example/unit.xml", WrapperWithError());
    if (!GetParam().next.empty())
        m_Http->Serve("https://w.example/next.xml", GetParam().next);
    std::string inner = support::InLineVast("https://t.example", "00:00:04", "", "video/mp4");
    inner.insert(inner.find("<AdTitle>"), "<Error>https://t.example/error/[ERRORCODE]</Error>");
    m_Http->Serve("https://w.example/video.xml", inner);
    const std::optional<AdLoadResult> result = Load("https://w.example/unit.xml");
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ad);
    std::vector<std::string> told;
    for (const std::string& url : m_Http->RequestedUrls())
        if (url.find("error") != std::string::npos)
            told.push_back(url);
    ASSERT_FALSE(told.empty());
    const std::string prefix = "https://w.example/error?code=" + std::to_string(GetParam().code) + "&cb=";
    EXPECT_TRUE(told.back().starts_with(prefix)) << told.back();
    EXPECT_EQ(told.back().substr(prefix.size() + 8), "&x=[OTHER]")
        << "eight digits of cache buster, and a macro the game does not know stays: " << told.back();
    EXPECT_EQ(std::count_if(told.begin(), told.end(),
                            [](const std::string& url)
                            { return url.starts_with("https://w.example/error"); }),
              1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, VastAdLoaderTellsErrors,
    testing::Values(ToldError{"BrokenXml", "<VAST><Ad>", 100},
                    ToldError{"NotVast", "<VAST><Ad><Other/></Ad></VAST>", 101},
                    ToldError{"DocumentMissing", "", 301},
                    ToldError{"NoAdAfterTheWrapper", "<VAST version=\"4.1\"/>", 303},
                    ToldError{"TooManyWrappers",
                              support::WrapperVast("https://w.example/next.xml", "https://w.example"), 302},
                    ToldError{"NoImage",
                              support::WrapperVast("https://w.example/video.xml", "https://w.example"), 403}),
    [](const testing::TestParamInfo<ToldError>& row) { return row.param.name; });

TEST_F(VastAdLoaderTest, AWrappersAdTagHasItsMacrosFilledIn)
{
    m_Http->Serve(
        "https://w.example/unit.xml",
        support::WrapperVast("https://w.example/next.xml?head=[ADPLAYHEAD]&x=[OTHER]", "https://w.example"));
    Load("https://w.example/unit.xml");
    EXPECT_EQ(m_Http->CountOf("https://w.example/next.xml?head=-2&x=[OTHER]"), 1);
}

TEST_F(VastAdLoaderTest, AnAdWithoutAnImageGivesWayToTheNextAdOfItsDocument)
{
    const std::string video = support::InLineVast("https://v.example", "00:00:04", "", "video/mp4");
    const std::string image = support::InLineVast("https://t.example");
    const auto adOf = [](const std::string& document)
    {
        const std::size_t begin = document.find("<Ad>");
        return document.substr(begin, document.rfind("</Ad>") + 5 - begin);
    };
    std::string videoAd = adOf(video);
    videoAd.insert(videoAd.find("<AdTitle>"), "<Error>https://v.example/error/[ERRORCODE]</Error>");
    m_Http->Serve("https://ads.example/unit.xml",
                  "<VAST version=\"4.1\">" + videoAd + adOf(image) + "</VAST>");
    m_Http->Serve("https://t.example/creative.png", support::CreativePng());
    const std::optional<AdLoadResult> result = Load("https://ads.example/unit.xml");
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->ad) << result->error;
    EXPECT_EQ(result->ad->assetUri, "https://t.example/creative.png");
    EXPECT_EQ(m_Http->CountOf("https://v.example/error/403"), 1) << "the ad passed over is told why";
}

TEST_F(VastAdLoaderTest, AnAdvertListingThousandsOfAddressesKeepsTheFirstWithOneWarning)
{
    std::string document = support::InLineVast("https://t.example");
    std::string impressions;
    for (int i = 0; i < 3000; ++i)
        impressions += "<Impression>https://t.example/imp/" + std::to_string(i) + "</Impression>";
    document.insert(document.find("<Creatives>"), impressions);
    m_Http->Serve("https://ads.example/unit.xml", document);
    m_Http->Serve("https://t.example/creative.png", support::CreativePng());
    const std::optional<AdLoadResult> result = Load("https://ads.example/unit.xml");
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->ad) << result->error;
    EXPECT_EQ(result->ad->impressions.size(), VastAdLoader::MaxImpressions);
    EXPECT_EQ(result->ad->impressions.front(), "https://t.example/impression");
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(VastAdLoaderTest, DestroyingTheLoaderCancelsItsCompletion)
{
    m_Http->Serve("https://ads.example/unit.xml", support::InLineVast("https://t.example"));
    bool called = false;
    {
        VastAdLoader loader(m_Fetcher, "https://ads.example/unit.xml", 0,
                            [&called](AdLoadResult) { called = true; });
    }
    m_Queue.Drain();
    m_Queue.Drain();
    EXPECT_FALSE(called);
}

} // namespace

// The shipped house adverts name their creatives beside the document; served from a web folder (as the
// development server does), those names are fetched from the same folder.
TEST_F(VastAdLoaderTest, CreativesNamedBesideTheDocumentComeFromTheAdUnitsFolder)
{
    const std::filesystem::path folder = std::filesystem::path(SOFTLAND_SOURCE_ASSETS) / "ads";
    const auto fileText = [](const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    m_Http->Serve("https://ads.example/rewarded.xml", fileText(folder / "rewarded.xml"));
    // The posters are built pictures, which an ad server serves beside the documents.
    const std::filesystem::path posters = std::filesystem::path(SOFTLAND_BUILT_PICTURES) / "1x";
    for (const char* creative : {"HouseAdLuna9.png", "HouseAdViking1.png", "HouseAdHuygens.png"})
        m_Http->Serve(std::string("https://ads.example/") + creative, fileText(posters / creative));

    const std::optional<AdLoadResult> result = Load(m_Fetcher->AdUnitUrl("rewarded"));
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->ad) << result->error;
    ASSERT_TRUE(result->ad->creative);
    EXPECT_EQ(m_Http->RequestedUrls().at(1).rfind("https://ads.example/", 0), 0u)
        << m_Http->RequestedUrls().at(1);
}
