/*
 * Turns a graphic's local geometry and colours into screen pixels and final tints for the
 * renderer. Begin sets the transform, alpha and tint for one graphic and must come before its
 * drawing calls. FillRect draws at once, while AddVertex and AddTriangle gather a batch that Flush
 * submits.
 */
#include "engine/ui/UiDrawContext.hpp"

#include <cmath>

namespace engine {

UiDrawContext::UiDrawContext(render::Renderer& renderer, float screenHeight)
    : renderer_(renderer)
    , screenHeight_(screenHeight)
{
}

void UiDrawContext::Begin(const Affine2D& localToWorld, float groupAlpha, float canvasScale, Color tint)
{
    tint_ = tint;
    // World is y up from the bottom; the renderer is y down from the top.
    Affine2D flip{1, 0, 0, -1, 0, screenHeight_};
    // The flip applies after localToWorld: on a screen 720 high, world y 100 becomes 620.
    toScreen_ = flip * localToWorld;
    groupAlpha_ = groupAlpha;
    canvasScale_ = canvasScale;
    // The square root of the area scale: axes scaled by 2 and 8 give 4. A flattened transform
    // gives 0 and falls back to 1.
    pixelsPerUnit_ = std::sqrt(std::abs(toScreen_.Determinant()));
    if (pixelsPerUnit_ <= 0) {
        pixelsPerUnit_ = 1;
    }
    vertices_.clear();
    indices_.clear();
}

Vector2 UiDrawContext::ToScreen(Vector2 local) const { return toScreen_.Apply(local); }

render::Quad UiDrawContext::ToScreenQuad(Vector2 localMin, Vector2 localMax) const
{
    Vector2 tl = ToScreen({localMin.x, localMax.y});
    Vector2 tr = ToScreen({localMax.x, localMax.y});
    Vector2 br = ToScreen({localMax.x, localMin.y});
    Vector2 bl = ToScreen({localMin.x, localMin.y});
    return {{{tl.x, tl.y}, {tr.x, tr.y}, {br.x, br.y}, {bl.x, bl.y}}};
}

render::Rgba UiDrawContext::Tint(Color c) const
{
    return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a * groupAlpha_};
}

void UiDrawContext::FillRect(Vector2 localMin, Vector2 localMax, Color color)
{
    if (localMax.x > localMin.x && localMax.y > localMin.y) {
        renderer_.FillQuad(ToScreenQuad(localMin, localMax), Tint(color));
    }
}

void UiDrawContext::AddVertex(Vector2 local, Color color, Vector2 uv)
{
    Vector2 p = ToScreen(local);
    vertices_.push_back({p.x, p.y, Tint(color), uv.x, uv.y});
}

void UiDrawContext::AddTriangle(int a, int b, int c)
{
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void UiDrawContext::Flush(const render::Picture* texture, render::Filter filter)
{
    if (!vertices_.empty() && !indices_.empty()) {
        renderer_.DrawTriangles(vertices_, indices_, texture, filter);
    }
    // Cleared even when nothing was drawn, so the next batch's vertex indices start at 0.
    vertices_.clear();
    indices_.clear();
}

} // namespace engine
