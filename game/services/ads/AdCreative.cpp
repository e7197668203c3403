#include "game/services/ads/AdCreative.h"

#include "engine/render/PngFile.h"

#include <cstdint>
#include <span>

namespace game
{
namespace
{
engine::Image DecodeBytes(const std::string& png)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.data());
    return engine::DecodePng(std::span(bytes, png.size()));
}
} // namespace

std::optional<AdCreative> AdCreative::FromPng(std::string png)
{
    // Decoded once here, so that a broken file fails the load and not the showing.
    const engine::Image picture = DecodeBytes(png);
    if (!picture.IsValid())
        return std::nullopt;
    return AdCreative(std::move(png), picture.width, picture.height);
}

AdCreative::AdCreative(std::string png, int width, int height)
    : m_Png(std::move(png)), m_Width(width), m_Height(height)
{
}

std::shared_ptr<const engine::Image> AdCreative::Decode() const
{
    engine::Image picture = DecodeBytes(m_Png);
    if (!picture.IsValid())
        return nullptr;
    return std::make_shared<const engine::Image>(std::move(picture));
}

} // namespace game
