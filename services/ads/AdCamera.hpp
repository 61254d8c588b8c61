#pragma once

#include "engine/core/Screen.hpp"
#include "engine/ui/Vector2.hpp"

namespace game {

/// The camera that draws a layout rectangle, for the advert rectangle text. Our canvases are
/// screen overlays (their world space is screen pixels), so callers usually pass none; a canvas
/// drawn through a camera hands one in so the host still gets the rectangle it sees.
class AdCamera
{
public:
    virtual ~AdCamera() = default;

    /// The screen point (pixels, origin bottom left) where the camera shows a world point.
    [[nodiscard]] virtual engine::Vector2 WorldToScreenPoint(engine::Vector2 world) const = 0;
    /// The part of the screen the camera draws to (pixels, origin bottom left).
    [[nodiscard]] virtual engine::Rect pixelRect() const = 0;

    /// 0..1 across the camera's pixel rectangle, from its bottom left.
    [[nodiscard]] engine::Vector2 WorldToViewportPoint(engine::Vector2 world) const
    {
        const engine::Vector2 screen = WorldToScreenPoint(world);
        const engine::Rect rect = pixelRect();
        return {rect.width != 0 ? (screen.x - rect.x) / rect.width : 0.0f,
                rect.height != 0 ? (screen.y - rect.y) / rect.height : 0.0f};
    }

protected:
    AdCamera() = default;
    AdCamera(const AdCamera&) = default;
    AdCamera& operator=(const AdCamera&) = default;
};

} // namespace game
