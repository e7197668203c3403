#include "engine/render/PicturePrefetch.h"

#include <utility>

namespace engine
{
namespace
{
#ifdef __EMSCRIPTEN__
constexpr std::launch kDecodeAside = std::launch::deferred;
#else
constexpr std::launch kDecodeAside = std::launch::async;
#endif
} // namespace

PicturePrefetch::PicturePrefetch(std::filesystem::path root, int density, std::vector<std::string> names)
    : m_Decoded(std::async(kDecodeAside,
                           [root = std::move(root), density, names = std::move(names)]
                           {
                               PictureLibrary decoded(root, density);
                               for (const std::string& name : names)
                                   decoded.Get(name);
                               return decoded;
                           }))
{
}

void PicturePrefetch::HandTo(const PictureLibrary& library)
{
    if (m_Decoded.valid())
        library.TakeOver(m_Decoded.get());
}

} // namespace engine
