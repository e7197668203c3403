// Ad documents from an ad server: a document is either refused with a reason or gives ads that hold
// what their kind needs.
#include "game/services/ads/VastDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const game::VastParseResult parsed = game::ParseVast(xml);
    if (parsed.Ok() && parsed.ads.empty())
        std::abort();
    for (const game::VastAd& ad : parsed.ads)
        if (ad.kind == game::VastAd::Kind::InLine ? !ad.linear : ad.adTagUri.empty())
            std::abort();
    // The clock and skip-offset readers also see the raw text of attributes.
    game::ParseVastClock(xml.substr(0, 64));
    game::ParseSkipOffset(xml.substr(0, 64));
    return 0;
}
