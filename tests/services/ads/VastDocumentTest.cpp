#include "game/services/ads/VastDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace
{
using game::ParseVast;
using game::VastAd;

constexpr const char* kInLine = R"(<?xml version="1.0"?>
<VAST version="4.1">
  <Ad id="a1"><InLine>
    <AdTitle> Luna 9 </AdTitle>
    <Impression><![CDATA[ https://ads.example/imp?a=1 ]]></Impression>
    <Impression>https://ads.example/imp2</Impression>
    <Creatives><Creative><Linear skipoffset="00:00:05">
      <Duration>00:00:15.500</Duration>
      <TrackingEvents>
        <Tracking event="start">https://ads.example/start</Tracking>
        <Tracking event="complete"><![CDATA[https://ads.example/complete]]></Tracking>
      </TrackingEvents>
      <MediaFiles>
        <MediaFile type="video/mp4" width="1280" height="720">https://ads.example/a.mp4</MediaFile>
        <MediaFile type="image/png" width="720" height="1280">https://ads.example/a.png</MediaFile>
      </MediaFiles>
    </Linear></Creative></Creatives>
  </InLine></Ad>
</VAST>)";

TEST(VastDocument, ReadsAnInlineAdWithItsLinearCreative)
{
    const game::VastParseResult result = ParseVast(kInLine);
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(result.ads.size(), 1u);
    const VastAd& ad = result.ads[0];
    EXPECT_EQ(ad.kind, VastAd::Kind::InLine);
    EXPECT_EQ(ad.title, "Luna 9");
    EXPECT_EQ(ad.impressions,
              (std::vector<std::string>{"https://ads.example/imp?a=1", "https://ads.example/imp2"}));
    ASSERT_TRUE(ad.linear);
    EXPECT_DOUBLE_EQ(ad.linear->durationSeconds, 15.5);
    ASSERT_TRUE(ad.linear->skipOffset);
    EXPECT_DOUBLE_EQ(ad.linear->skipOffset->SecondsInto(15.5), 5.0);
    EXPECT_EQ(ad.linear->trackingEvents, (std::vector<game::VastTrackingEvent>{
                                             {"start", "https://ads.example/start", std::nullopt},
                                             {"complete", "https://ads.example/complete", std::nullopt}}));
    ASSERT_EQ(ad.linear->mediaFiles.size(), 2u);
    EXPECT_EQ(ad.linear->mediaFiles[1].type, "image/png");
    EXPECT_EQ(ad.linear->mediaFiles[1].width, 720);
}

TEST(VastDocument, ReadsAWrapperWithItsTagAndTracking)
{
    const game::VastParseResult result = ParseVast(R"(<VAST version="4.0"><Ad><Wrapper>
        <Impression>https://wrap.example/imp</Impression>
        <VASTAdTagURI><![CDATA[ https://next.example/vast.xml ]]></VASTAdTagURI>
        <Creatives><Creative><Linear><TrackingEvents>
          <Tracking event="midpoint">https://wrap.example/mid</Tracking>
        </TrackingEvents></Linear></Creative></Creatives>
      </Wrapper></Ad></VAST>)");
    ASSERT_TRUE(result.Ok()) << result.error;
    const VastAd& ad = result.ads.at(0);
    EXPECT_EQ(ad.kind, VastAd::Kind::Wrapper);
    EXPECT_EQ(ad.adTagUri, "https://next.example/vast.xml");
    EXPECT_EQ(ad.impressions, std::vector<std::string>{"https://wrap.example/imp"});
    ASSERT_TRUE(ad.linear);
    EXPECT_EQ(ad.linear->trackingEvents.at(0).event, "midpoint");
}

TEST(VastDocument, AnUnusableAdLeavesTheOthersAndErrorsAndProgressOffsetsAreRead)
{
    const game::VastParseResult result = ParseVast(R"(<VAST version="4.1">
      <Error>https://ads.example/root-error?e=[ERRORCODE]</Error>
      <Ad id="broken"><InLine><Creatives/></InLine></Ad>
      <Ad id="fine"><InLine>
        <Error><![CDATA[ https://ads.example/error?e=[ERRORCODE] ]]></Error>
        <Creatives><Creative><Linear><Duration>00:00:10</Duration><TrackingEvents>
          <Tracking event="progress" offset="00:00:02.500">https://ads.example/at-2.5s</Tracking>
          <Tracking event="progress" offset="30%">https://ads.example/at-30</Tracking>
          <Tracking event="progress" offset="later">https://ads.example/never</Tracking>
        </TrackingEvents></Linear></Creative></Creatives>
      </InLine></Ad></VAST>)");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.errors, std::vector<std::string>{"https://ads.example/root-error?e=[ERRORCODE]"});
    ASSERT_EQ(result.ads.size(), 1u);
    EXPECT_EQ(result.ads[0].errors, std::vector<std::string>{"https://ads.example/error?e=[ERRORCODE]"});
    const std::vector<game::VastTrackingEvent>& tracking = result.ads[0].linear->trackingEvents;
    ASSERT_EQ(tracking.size(), 2u) << "a progress event without a readable offset is left out";
    EXPECT_DOUBLE_EQ(tracking[0].offset->SecondsInto(10.0), 2.5);
    EXPECT_DOUBLE_EQ(tracking[1].offset->SecondsInto(10.0), 3.0);
}

struct RefusedDocument
{
    const char* name;
    std::string xml;
    const char* errorPart;
};

void PrintTo(const RefusedDocument& row, std::ostream* out)
{
    *out << '"' << row.name << '"';
}

class VastDocumentRefused : public testing::TestWithParam<RefusedDocument>
{
};

TEST_P(VastDocumentRefused, NamesTheFault)
{
    const game::VastParseResult result = ParseVast(GetParam().xml);
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.ads.empty());
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
}

std::string Linear(const std::string& attributes, const std::string& duration)
{
    return "<VAST><Ad><InLine><Creatives><Creative><Linear " + attributes + "><Duration>" + duration +
           "</Duration></Linear></Creative></Creatives></InLine></Ad></VAST>";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, VastDocumentRefused,
    testing::Values(
        RefusedDocument{"Truncated", std::string(kInLine).substr(0, 200), "not well-formed XML"},
        RefusedDocument{"NotXml", "{\"json\": true}", "not well-formed XML"},
        RefusedDocument{"Empty", "", "not well-formed XML"},
        RefusedDocument{"OtherRoot", "<html><body>hello</body></html>", "root element is not <VAST>"},
        RefusedDocument{"NoAd", "<VAST version=\"4.1\"></VAST>", "no <Ad>"},
        RefusedDocument{"AdOfNeitherKind", "<VAST><Ad><Other/></Ad></VAST>",
                        "neither <InLine> nor <Wrapper>"},
        RefusedDocument{"InLineWithoutLinear", "<VAST><Ad><InLine><Creatives/></InLine></Ad></VAST>",
                        "no linear creative"},
        RefusedDocument{"NoDuration", Linear("", ""), "no valid <Duration>"},
        RefusedDocument{"ZeroDuration", Linear("", "00:00:00"), "no valid <Duration>"},
        RefusedDocument{"JunkDuration", Linear("", "fifteen"), "no valid <Duration>"},
        RefusedDocument{"JunkSkipOffset", Linear("skipoffset=\"soon\"", "00:00:10"), "malformed skipoffset"},
        RefusedDocument{"WrapperWithoutTag", "<VAST><Ad><Wrapper></Wrapper></Ad></VAST>",
                        "no <VASTAdTagURI>"}),
    [](const testing::TestParamInfo<RefusedDocument>& row) { return row.param.name; });

struct ClockCase
{
    const char* text;
    std::optional<double> seconds;
};

void PrintTo(const ClockCase& row, std::ostream* out)
{
    *out << '"' << row.text << '"';
}

class VastClock : public testing::TestWithParam<ClockCase>
{
};

TEST_P(VastClock, ReadsOnlyWellFormedValues)
{
    const std::optional<double> seconds = game::ParseVastClock(GetParam().text);
    ASSERT_EQ(seconds.has_value(), GetParam().seconds.has_value()) << GetParam().text;
    if (seconds)
    {
        EXPECT_NEAR(*seconds, *GetParam().seconds, 1e-9) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, VastClock,
    testing::Values(ClockCase{"00:00:15", 15.0}, ClockCase{"01:02:03", 3723.0},
                    ClockCase{" 00:00:07.250 ", 7.25}, ClockCase{"00:00:07.5", 7.5},
                    ClockCase{"100:00:00", 360000.0}, ClockCase{"00:60:00", std::nullopt},
                    ClockCase{"00:00:61", std::nullopt}, ClockCase{"0:0:5", std::nullopt},
                    ClockCase{"00:00:05.", std::nullopt}, ClockCase{"00:00:05.1234", std::nullopt},
                    ClockCase{"-1:00:00", std::nullopt}, ClockCase{"00:00", std::nullopt},
                    ClockCase{"", std::nullopt}));

struct SkipCase
{
    const char* text;
    std::optional<double> secondsIntoTwenty;
};

void PrintTo(const SkipCase& row, std::ostream* out)
{
    *out << '"' << row.text << '"';
}

class VastSkipOffset : public testing::TestWithParam<SkipCase>
{
};

TEST_P(VastSkipOffset, ReadsClockValuesAndPercentages)
{
    const std::optional<game::VastSkipOffset> offset = game::ParseSkipOffset(GetParam().text);
    ASSERT_EQ(offset.has_value(), GetParam().secondsIntoTwenty.has_value()) << GetParam().text;
    if (offset)
    {
        EXPECT_NEAR(offset->SecondsInto(20.0), *GetParam().secondsIntoTwenty, 1e-9) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, VastSkipOffset,
                         testing::Values(SkipCase{"00:00:05", 5.0}, SkipCase{"00:00:02.500", 2.5},
                                         SkipCase{"25%", 5.0}, SkipCase{"0%", 0.0}, SkipCase{"100%", 20.0},
                                         SkipCase{"101%", std::nullopt}, SkipCase{"-5%", std::nullopt},
                                         SkipCase{"%", std::nullopt}, SkipCase{"5", std::nullopt},
                                         SkipCase{"12.5%", std::nullopt}));

} // namespace
