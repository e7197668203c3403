// The stored preferences file: whatever it holds, loading keeps what is valid and never crashes, and a
// flush afterwards writes a file that loads again.
#include "engine/platform/LogCapture.h"
#include "engine/platform/PlayerPrefs.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

std::filesystem::path FuzzFolder()
{
    static const std::filesystem::path folder = []
    {
        // Every run flushes with fsync: memory-backed /dev/shm keeps that cheap where it exists.
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("softland-fuzz-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::LogCapture quiet;
    const std::filesystem::path folder = FuzzFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::PlayerPrefs prefs(file);
    prefs.SetInt("MaxUnlockedLevel", prefs.GetInt("MaxUnlockedLevel", 1));
    if (!prefs.Flush())
        std::abort();
    engine::PlayerPrefs reloaded(file);
    if (reloaded.GetInt("MaxUnlockedLevel", -1) != prefs.GetInt("MaxUnlockedLevel", 1))
        std::abort();
    return 0;
}
