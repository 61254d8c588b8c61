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
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Picture* texture,
                       Filter filter) override;
    void DrawPicture(const Picture& picture, const Quad& corners, std::array<float, 4> uv, Rgba tint,
                     Filter filter) override;
    void FillQuad(const Quad& corners, Rgba color) override;
    void DrawText(const TextKey& key, const Quad& corners, Rgba color) override;
    void SetClip(std::optional<ClipRect> clip) override;
    void EndFrame() override;
    [[nodiscard]] int width() const override;
    [[nodiscard]] int height() const override;
    [[nodiscard]] RenderStats Stats() const override;

    /// The drawn frame as RGBA8 (read back from the renderer's target).
    bool ReadPixels(int& w, int& h, std::vector<std::uint8_t>& rgba) const;
    /// Drops every cached texture (after the renderer was recreated).
    void ClearCaches();

private:
    struct TextKeyHash
    {
        std::size_t operator()(const TextKey& k) const;
    };
    struct CachedTexture
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint32_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* PictureTexture(const Picture& picture, Filter filter);
    void DrawTexturedQuad(SDL_Texture* texture, int texW, int texH, const Quad& corners, std::array<float, 4> uv,
                          Rgba tint);
    void Evict();

    SDL_Renderer* renderer_;
    std::unordered_map<TextKey, CachedTexture, TextKeyHash> text_;
    std::unordered_map<std::uint64_t, CachedTexture> pictures_;
    RenderStats stats_;
    std::vector<char> sdlVertices_; // SDL_Vertex storage, kept between calls
};

} // namespace engine::render::sdl
