#pragma once

#include "engine/render/Picture.hpp"
#include "engine/ui/Graphic.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A picture made at run time (a QR code, a downloaded image), stretched over the rect.
class RawImage : public Cloneable<RawImage, Graphic>
{
public:
    [[nodiscard]] const std::shared_ptr<render::Picture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<render::Picture> picture);
    /// Replaces the picture with RGBA8 pixels (rows top to bottom).
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    /// The part of the picture shown, normalised (x, y from the top left).
    struct UvRect
    {
        float x = 0, y = 0, width = 1, height = 1;
    };
    [[nodiscard]] UvRect uvRect() const { return uvRect_; }
    void SetUvRect(UvRect uv);
    /// Nearest-neighbour sampling keeps hard pixel edges (QR codes).
    [[nodiscard]] bool nearestFilter() const { return nearest_; }
    void SetNearestFilter(bool nearest);
    /// Call after changing the picture's pixels in place.
    void PixelsChanged();

    void Draw(UiDrawContext& ctx) const override;

private:
    std::shared_ptr<render::Picture> texture_;
    UvRect uvRect_;
    bool nearest_ = false;
};

} // namespace engine
