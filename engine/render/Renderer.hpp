#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::render {

class Picture;

/// Straight (not premultiplied) RGBA in 0..1.
struct Rgba
{
    float r = 1, g = 1, b = 1, a = 1;
};

/// A vertex in screen pixels (origin top left, y down) with texture coordinates in 0..1.
struct Vertex
{
    float x = 0, y = 0;
    Rgba color;
    float u = 0, v = 0;
};

/// Four screen points of a quad: top left, top right, bottom right, bottom left of the source.
using Quad = std::array<std::array<float, 2>, 4>;

/// An axis-aligned clip in screen pixels.
struct ClipRect
{
    int x = 0, y = 0, width = 0, height = 0;
};

enum class Filter
{
    Linear,
    Nearest,
};

/// What a text texture is made from; colour is not part of it (the texture is tinted).
struct TextKey
{
    std::string text;   // one line, UTF-8
    int font = 0;       // id from Fonts::Resolve
    int pixelSize = 16; // rasterised size in screen pixels
    bool bold = false;
    bool italic = false;

    bool operator==(const TextKey&) const = default;
};

/// An axis-aligned rounded rectangle in screen pixels; outline 0 fills it.
struct RoundedRect
{
    float x = 0, y = 0, width = 0, height = 0;
    float radius = 0;
    float outline = 0;
};

/// Counters for tests and benchmarks.
struct RenderStats
{
    std::uint64_t frames = 0;
    std::uint64_t partialFrames = 0; // frames that kept the last one's pixels
    std::uint64_t textRasterised = 0; // text textures made (cache misses)
    std::uint64_t textDrawn = 0;
    std::uint64_t trianglesDrawn = 0;
    std::uint64_t quadsDrawn = 0;
    std::size_t textCacheSize = 0;
    std::size_t pictureCacheSize = 0;
    std::size_t shapeCacheSize = 0; // rounded-rect masks kept as textures
};

/// The drawing interface the UI talks to. Coordinates are screen pixels.
class Renderer
{
public:
    virtual ~Renderer() = default;

    /// Starts a frame: clears to `clear`.
    virtual void BeginFrame(Rgba clear) = 0;
    /// Starts a frame that keeps the last one's pixels: only the areas cleared with ClearRect
    /// and drawn over change.
    virtual void BeginPartialFrame() {}
    /// Sets an area to `color` exactly (no blending), whatever the clip.
    virtual void ClearRect(const ClipRect& area, Rgba color);
    /// Triangles, optionally textured (vertex colours multiply the texture).
    virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                               const Picture* texture = nullptr, Filter filter = Filter::Linear) = 0;
    /// A picture region (uv in 0..1: u0,v0 top left; u1,v1 bottom right) mapped onto `corners`.
    virtual void DrawPicture(const Picture& picture, const Quad& corners, std::array<float, 4> uv, Rgba tint,
                             Filter filter = Filter::Linear);
    /// A solid quad; backends blit unrotated ones directly (much cheaper than triangles in software).
    virtual void FillQuad(const Quad& corners, Rgba color);
    /// A rounded rectangle with antialiased edges, for backends that can keep its shape as a
    /// texture. False: not done, the caller draws it as triangles.
    virtual bool DrawRoundedRect(const RoundedRect& shape, Rgba color);
    /// One line of text, rasterised once per key and tinted with `color`. The texture is
    /// Fonts::Measure(key) pixels large and is mapped onto `corners`.
    virtual void DrawText(const TextKey& key, const Quad& corners, Rgba color) = 0;
    /// Clips later drawing; nullopt draws everywhere.
    virtual void SetClip(std::optional<ClipRect> clip) = 0;
    /// Ends the frame: everything is drawn once this returns (no batching left over).
    virtual void EndFrame() = 0;

    /// The surface size in pixels.
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    [[nodiscard]] virtual RenderStats Stats() const = 0;
};

/// A solid quad; forwards to Renderer::FillQuad.
void FillQuad(Renderer& renderer, const Quad& corners, Rgba color);

} // namespace engine::render
