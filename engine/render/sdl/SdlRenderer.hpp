#pragma once

#include "engine/render/Renderer.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render::sdl {

/// The Renderer on an SDL_Renderer (a window's or a software one). Text textures are kept per
/// TextKey and tinted per draw, pictures per id and version; both are dropped when unused for
/// a while.
class SdlRenderer final : public Renderer
{
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete; // owns textures
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(Rgba clear) override;
    void BeginPartialFrame() override;
    void ClearRect(const ClipRect& area, Rgba color) override;
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Picture* texture,
                       Filter filter) override;
    void DrawPicture(const Picture& picture, const Quad& corners, std::array<float, 4> uv, Rgba tint,
                     Filter filter) override;
    void FillQuad(const Quad& corners, Rgba color) override;
    void DrawText(const TextKey& key, const Quad& corners, Rgba color) override;
    bool DrawRoundedRect(const RoundedRect& shape, Rgba color) override;
    void SetClip(std::optional<ClipRect> clip) override;
    void EndFrame() override;
    [[nodiscard]] int width() const override;
    [[nodiscard]] int height() const override;
    [[nodiscard]] RenderStats Stats() const override;

    /// The drawn frame as RGBA8 (read back from the renderer's target).
    bool ReadPixels(int& w, int& h, std::vector<std::uint8_t>& rgba) const;
    /// Drops every cached texture (after the renderer was recreated).
    void ClearCaches();
    /// What the last frame repainted: everything, or the areas its partial frame cleared.
    [[nodiscard]] bool LastFrameWhole() const { return lastFrameWhole_; }
    [[nodiscard]] const std::vector<ClipRect>& LastFrameAreas() const { return areas_; }

private:
    struct TextKeyHash
    {
        std::size_t operator()(const TextKey& k) const;
    };
    // A texture with a colour baked in: a plain alpha blit, several times cheaper in software
    // than a colour-modulated one.
    struct Variant
    {
        SDL_Texture* texture = nullptr;
        std::uint32_t argb = 0;
        std::uint64_t lastFrame = 0;
    };
    struct CachedTexture
    {
        SDL_Texture* texture = nullptr; // the picture, or the white mask (made when first needed)
        int width = 0;
        int height = 0;
        std::uint32_t version = 0;
        std::uint64_t lastFrame = 0;
        std::vector<std::uint8_t> alpha; // coverage of text and shapes (empty for pictures)
        std::vector<Variant> baked;
        std::uint64_t lastBakeFrame = 0;
    };
    struct ShapeKey
    {
        int width = 0;
        int height = 0;
        int radius = 0;  // quarter pixels
        int outline = 0; // quarter pixels, 0 filled
        bool operator==(const ShapeKey&) const = default;
    };
    struct ShapeKeyHash
    {
        std::size_t operator()(const ShapeKey& k) const;
    };
    SDL_Texture* PictureTexture(const Picture& picture, Filter filter);
    void DrawTexturedQuad(SDL_Texture* texture, int texW, int texH, const Quad& corners, std::array<float, 4> uv,
                          Rgba tint);
    void Evict();
    /// The entry's mask in white, for modulated drawing.
    SDL_Texture* WhiteTexture(CachedTexture& entry);
    /// The entry's mask in `color`, or null when it is better drawn modulated (a fading colour).
    SDL_Texture* BakedTexture(CachedTexture& entry, Rgba color);
    /// Draws a mask entry (text or shape) tinted with `color`.
    void DrawMask(CachedTexture& entry, const Quad& corners, Rgba color);
    static void Free(CachedTexture& entry);
    /// Clears the frame if nothing has drawn over all of it yet.
    void ClearIfPending();

    SDL_Renderer* renderer_;
    std::unordered_map<TextKey, CachedTexture, TextKeyHash> text_;
    std::unordered_map<std::uint64_t, CachedTexture> pictures_;
    std::unordered_map<ShapeKey, CachedTexture, ShapeKeyHash> shapes_;
    std::vector<std::uint32_t> bakeBuffer_; // scratch pixels for baking, kept between calls
    RenderStats stats_;
    Rgba clear_;
    bool clearPending_ = false;
    bool clipped_ = false;
    std::vector<char> sdlVertices_; // SDL_Vertex storage, kept between calls
    bool lastFrameWhole_ = true;
    std::vector<ClipRect> areas_;
};

} // namespace engine::render::sdl
