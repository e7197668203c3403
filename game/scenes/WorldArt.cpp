#include "game/scenes/WorldArt.h"

#include "engine/render/PictureLibrary.h"
#include "engine/runtime/Engine.h"

namespace game
{
namespace
{
engine::Sprite SizedSprite(const engine::Picture& shown, const engine::Picture& base, float height,
                           engine::Vec2 pivot)
{
    if (!shown || !base || base.image->height <= 0 || height <= 0.0f)
        return {};
    return shown.ToSprite(static_cast<float>(base.image->height) / height, pivot);
}
} // namespace

engine::Sprite WorldSprite(const engine::Engine& engine, std::string_view picture, float height,
                           engine::Vec2 pivot)
{
    const engine::PictureLibrary& pictures = engine.Pictures();
    return SizedSprite(pictures.Get(picture), pictures.GetBase(picture), height, pivot);
}

engine::Sprite WorldOutlineSprite(const engine::Engine& engine, std::string_view picture, float height,
                                  engine::Vec2 pivot)
{
    const engine::Picture base = engine.Pictures().GetBase(picture);
    return SizedSprite(base, base, height, pivot);
}

} // namespace game
