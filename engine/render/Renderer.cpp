/*
 * Reduces the renderer's simple shapes to DrawTriangles calls, so a backend that implements that
 * gets pictures, filled quads and cleared areas from it. Corners run around the outline, and
 * ClearRect reaches the triangles through FillQuad.
 */
#include "engine/render/Renderer.hpp"

#include "engine/render/Picture.hpp"

namespace engine::render {

void Renderer::DrawPicture(const Picture& picture, const Quad& corners, std::array<float, 4> uv, Rgba tint,
                           Filter filter)
{
    // `uv` holds two opposite texture corners: {0, 0, 1, 1} gives the corners (0,0), (1,0), (1,1)
    // and (0,1) in turn.
    const Vertex vertices[4] = {
        {corners[0][0], corners[0][1], tint, uv[0], uv[1]},
        {corners[1][0], corners[1][1], tint, uv[2], uv[1]},
        {corners[2][0], corners[2][1], tint, uv[2], uv[3]},
        {corners[3][0], corners[3][1], tint, uv[0], uv[3]},
    };
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(vertices, indices, &picture, filter);
}

void FillQuad(Renderer& renderer, const Quad& corners, Rgba color) { renderer.FillQuad(corners, color); }

void Renderer::FillQuad(const Quad& corners, Rgba color)
{
    const Vertex vertices[4] = {
        {corners[0][0], corners[0][1], color},
        {corners[1][0], corners[1][1], color},
        {corners[2][0], corners[2][1], color},
        {corners[3][0], corners[3][1], color},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(vertices, indices);
}

void Renderer::ClearRect(const ClipRect& area, Rgba color)
{
    auto x0 = static_cast<float>(area.x);
    auto y0 = static_cast<float>(area.y);
    auto x1 = static_cast<float>(area.x + area.width);
    auto y1 = static_cast<float>(area.y + area.height);
    // Full alpha makes the fill replace what was there instead of blending with it.
    color.a = 1;
    FillQuad({{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, color);
}

bool Renderer::DrawRoundedRect(const RoundedRect& /*shape*/, Rgba /*color*/) { return false; }

} // namespace engine::render
