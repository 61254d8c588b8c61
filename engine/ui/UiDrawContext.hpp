#pragma once

#include "engine/render/Renderer.hpp"
#include "engine/ui/Affine2D.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Vector2.hpp"

#include <span>
#include <vector>

namespace engine {

/// What a graphic needs while it draws: the renderer, its local-to-screen-pixel transform,
/// the inherited alpha and scratch buffers for geometry.
class UiDrawContext
{
public:
    UiDrawContext(render::Renderer& renderer, float screenHeight);

    [[nodiscard]] render::Renderer& renderer() { return renderer_; }
    /// Prepares for one graphic: its local-to-world transform, its canvas group alpha and its
    /// draw-time tint (Graphic::tintColor).
    void Begin(const Affine2D& localToWorld, float groupAlpha, float canvasScale, Color tint = Color::white());

    /// Local point (y up) to screen pixels (y down).
    [[nodiscard]] Vector2 ToScreen(Vector2 local) const;
    [[nodiscard]] render::Quad ToScreenQuad(Vector2 localMin, Vector2 localMax) const;
    /// Colour with the tint and the group alpha applied.
    [[nodiscard]] render::Rgba Tint(Color c) const;
    /// The alpha `c` is drawn with (tint and group alpha applied); 0 draws nothing.
    [[nodiscard]] float Alpha(Color c) const { return c.a * tint_.a * groupAlpha_; }
    /// How many screen pixels one local unit spans (average of both axes).
    [[nodiscard]] float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// The canvas's scale factor (canvas units to pixels, without element scale).
    [[nodiscard]] float canvasScale() const { return canvasScale_; }
    [[nodiscard]] float groupAlpha() const { return groupAlpha_; }
    [[nodiscard]] Color tint() const { return tint_; }

    /// A solid local rect drawn at once (not batched with the pending geometry).
    void FillRect(Vector2 localMin, Vector2 localMax, Color color);

    // Geometry building: vertices in local space, flushed in screen space.
    void AddVertex(Vector2 local, Color color, Vector2 uv = {});
    void AddTriangle(int a, int b, int c);
    [[nodiscard]] int VertexCount() const { return static_cast<int>(vertices_.size()); }
    void Flush(const render::Picture* texture = nullptr, render::Filter filter = render::Filter::Linear);

private:
    render::Renderer& renderer_;
    float screenHeight_;
    Affine2D toScreen_;
    float groupAlpha_ = 1;
    Color tint_ = Color::white();
    float canvasScale_ = 1;
    float pixelsPerUnit_ = 1;
    std::vector<render::Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
