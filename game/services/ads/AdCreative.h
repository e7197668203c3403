#pragma once

#include "engine/geometry/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace game
{

/// An advert's picture, kept as the PNG file it came in until the advert is shown: decoded, a 720x1280
/// creative holds 3.7 MB, and a loaded advert mostly waits.
class AdCreative
{
public:
    /// The creative of a PNG file; none when it does not decode.
    static std::optional<AdCreative> FromPng(std::string png);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    /// The picture, decoded afresh: the caller holds it for as long as it is on screen.
    std::shared_ptr<const engine::Image> Decode() const;

private:
    AdCreative(std::string png, int width, int height);

    std::string m_Png;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace game
