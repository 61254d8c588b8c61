/*
 * Lets the frame loop and layout run with no display: drawing calls at most raise a counter, and
 * the size given at construction is reported back unchanged. NoneBackend owns the NullRenderer and
 * hands it out by reference, so the backend must outlive whoever holds that reference.
 */
#pragma once

#include "engine/render/Backend.hpp"

namespace engine::render {

/// A renderer that draws nothing and only counts (text is still measured through Fonts).
class NullRenderer final : public Renderer
{
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}

    void BeginFrame(Rgba) override { ++stats_.frames; }
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Picture*,
                       Filter) override
    {
        // Without indices, three vertices in a row make a triangle; with them, three indices do.
        // Four vertices with six indices count 2, and the integer division drops leftovers, so
        // five bare vertices count 1.
        stats_.trianglesDrawn += (indices.empty() ? vertices.size() : indices.size()) / 3;
    }
    // Shares its counter with FillQuad.
    void DrawPicture(const Picture&, const Quad&, std::array<float, 4>, Rgba, Filter) override { ++stats_.quadsDrawn; }
    void FillQuad(const Quad&, Rgba) override { ++stats_.quadsDrawn; }
    void DrawText(const TextKey&, const Quad&, Rgba) override { ++stats_.textDrawn; }
    void SetClip(std::optional<ClipRect>) override {}
    void EndFrame() override {}
    [[nodiscard]] int width() const override { return width_; }
    [[nodiscard]] int height() const override { return height_; }
    [[nodiscard]] RenderStats Stats() const override { return stats_; }

private:
    int width_;
    int height_;
    RenderStats stats_;
};

/// No window, no pixels: for tests that only need the frame loop and layout.
class NoneBackend final : public Backend
{
public:
    NoneBackend(int width, int height);

    [[nodiscard]] BackendKind kind() const override { return BackendKind::None; }
    [[nodiscard]] Renderer& renderer() override { return renderer_; }
    void PollEvents() override {}
    void Present() override {}
    bool SaveScreenshot(const std::filesystem::path& file) override;

private:
    NullRenderer renderer_;
};

} // namespace engine::render
