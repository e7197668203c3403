// Asset names: no name may reach a file outside the assets folder. A file "secret" sits beside the
// folder; whatever the name, its text must never come back.
#include "engine/platform/Assets.h"
#include "engine/platform/LogCapture.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace
{

constexpr std::string_view SecretText = "outside the assets folder";

std::filesystem::path AssetsFolder()
{
    static const std::filesystem::path folder = []
    {
        const std::filesystem::path base =
            std::filesystem::temp_directory_path() / ("softland-fuzz-assets-" + std::to_string(getpid()));
        std::filesystem::create_directories(base / "assets" / "text");
        std::ofstream(base / "secret") << SecretText;
        std::ofstream(base / "secret.txt") << SecretText;
        std::ofstream(base / "assets" / "level.json") << "{}";
        return base / "assets";
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::LogCapture quiet;
    const engine::Assets assets(AssetsFolder());
    const std::optional<std::string> text =
        assets.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (text && text->find(SecretText) != std::string::npos)
        std::abort();
    return 0;
}
