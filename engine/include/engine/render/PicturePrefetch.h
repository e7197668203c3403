#pragma once

#include "engine/render/PictureLibrary.h"

#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace engine
{

/// Pictures decoded on another thread while the program does something else (opens its window), so that
/// the first frame finds them ready instead of decoding them itself. In a browser, which runs the game on
/// one thread, they are decoded when handed over.
class PicturePrefetch
{
public:
    PicturePrefetch() = default;
    /// Starts decoding the named pictures of the folder at that density, as a library of them would.
    PicturePrefetch(std::filesystem::path root, int density, std::vector<std::string> names);

    /// Waits for the decoding and gives the pictures to a library of the same folder, which then has them
    /// as if it had decoded them; nothing after the first call.
    void HandTo(const PictureLibrary& library);

private:
    std::future<PictureLibrary> m_Decoded;
};

} // namespace engine
