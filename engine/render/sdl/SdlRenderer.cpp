#include "engine/render/sdl/SdlRenderer.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/sdl/TtfFonts.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::render::sdl {
namespace {

// Textures not used for this many frames are freed (a screen that went away).
constexpr std::uint64_t kKeepFrames = 180;
constexpr std::size_t kTextCacheSoftLimit = 4096;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Rgba c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// An unrotated, unflipped quad can go through the fast blit path.
bool AxisAligned(const Quad& q)
{
    constexpr float eps = 0.01f;
    return std::abs(q[0][1] - q[1][1]) < eps && std::abs(q[2][1] - q[3][1]) < eps && std::abs(q[0][0] - q[3][0]) < eps &&
           std::abs(q[1][0] - q[2][0]) < eps && q[1][0] > q[0][0] && q[3][1] > q[0][1];
}

} // namespace

std::size_t SdlRenderer::TextKeyHash::operator()(const TextKey& k) const
{
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= static_cast<std::size_t>(k.font) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.pixelSize) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= (k.bold ? 1u : 0u) | (k.italic ? 2u : 0u);
    return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { ClearCaches(); }

void SdlRenderer::ClearCaches()
{
    for (auto& [key, entry] : text_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : pictures_) {
        SDL_DestroyTexture(entry.texture);
    }
    text_.clear();
    pictures_.clear();
}

void SdlRenderer::BeginFrame(Rgba clear)
{
    ++stats_.frames;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Picture* texture,
                                Filter filter)
{
    if (vertices.empty()) {
        return;
    }
    SDL_Texture* tex = texture ? PictureTexture(*texture, filter) : nullptr;
    if (texture && !tex) {
        return;
    }
    sdlVertices_.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(sdlVertices_.data());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i] = SDL_Vertex{{v.x, v.y}, ToSdl(v.color), {v.u, v.v}};
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(renderer_, tex, out, static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    stats_.trianglesDrawn += (indices.empty() ? vertices.size() : indices.size()) / 3;
}

SDL_Texture* SdlRenderer::PictureTexture(const Picture& picture, Filter filter)
{
    if (picture.width() <= 0 || picture.height() <= 0) {
        return nullptr;
    }
    auto& entry = pictures_[picture.id()];
    if (entry.texture && (entry.width != picture.width() || entry.height != picture.height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width(),
                                          picture.height());
        if (!entry.texture) {
            Log::Warning(std::string("Renderer: cannot make a picture texture: ") + SDL_GetError());
            pictures_.erase(picture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = picture.width();
        entry.height = picture.height();
        entry.version = 0;
    }
    if (entry.version != picture.version()) {
        SDL_UpdateTexture(entry.texture, nullptr, picture.pixels().data(), picture.width() * 4);
        entry.version = picture.version();
    }
    SDL_SetTextureScaleMode(entry.texture, filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    entry.lastFrame = stats_.frames;
    return entry.texture;
}

void SdlRenderer::DrawTexturedQuad(SDL_Texture* texture, int texW, int texH, const Quad& corners,
                                   std::array<float, 4> uv, Rgba tint)
{
    ++stats_.quadsDrawn;
    SDL_Color c = ToSdl(tint);
    if (AxisAligned(corners)) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_Rect src{static_cast<int>(std::lround(uv[0] * static_cast<float>(texW))),
                     static_cast<int>(std::lround(uv[1] * static_cast<float>(texH))), 0, 0};
        src.w = static_cast<int>(std::lround(uv[2] * static_cast<float>(texW))) - src.x;
        src.h = static_cast<int>(std::lround(uv[3] * static_cast<float>(texH))) - src.y;
        SDL_FRect dst{corners[0][0], corners[0][1], corners[1][0] - corners[0][0], corners[3][1] - corners[0][1]};
        if (src.w > 0 && src.h > 0) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
        return;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Vertex v[4] = {
        {{corners[0][0], corners[0][1]}, c, {uv[0], uv[1]}},
        {{corners[1][0], corners[1][1]}, c, {uv[2], uv[1]}},
        {{corners[2][0], corners[2][1]}, c, {uv[2], uv[3]}},
        {{corners[3][0], corners[3][1]}, c, {uv[0], uv[3]}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
    stats_.trianglesDrawn += 2;
}

void SdlRenderer::DrawPicture(const Picture& picture, const Quad& corners, std::array<float, 4> uv, Rgba tint,
                              Filter filter)
{
    SDL_Texture* tex = PictureTexture(picture, filter);
    if (tex) {
        DrawTexturedQuad(tex, picture.width(), picture.height(), corners, uv, tint);
    }
}

void SdlRenderer::FillQuad(const Quad& corners, Rgba color)
{
    if (!AxisAligned(corners)) {
        Renderer::FillQuad(corners, color);
        return;
    }
    ++stats_.quadsDrawn;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect rect{corners[0][0], corners[0][1], corners[1][0] - corners[0][0], corners[3][1] - corners[0][1]};
    // Opaque fills need no blending; the software blender is several times slower than a copy.
    if (c.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    SDL_RenderFillRectF(renderer_, &rect);
    if (c.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::DrawText(const TextKey& key, const Quad& corners, Rgba color)
{
    if (key.text.empty()) {
        return;
    }
    auto it = text_.find(key);
    if (it == text_.end()) {
        SDL_Surface* surface = RasteriseText(key);
        ++stats_.textRasterised;
        CachedTexture entry;
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = text_.emplace(key, entry).first;
    }
    it->second.lastFrame = stats_.frames;
    if (it->second.texture) {
        ++stats_.textDrawn;
        DrawTexturedQuad(it->second.texture, it->second.width, it->second.height, corners, {0, 0, 1, 1}, color);
    }
}

void SdlRenderer::SetClip(std::optional<ClipRect> clip)
{
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty rect as "no clip"; a one-pixel rect off screen hides everything.
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::EndFrame()
{
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    if (stats_.frames % 60 == 0 || text_.size() > kTextCacheSoftLimit) {
        Evict();
    }
}

void SdlRenderer::Evict()
{
    std::uint64_t now = stats_.frames;
    // Over the soft limit, keep only what the last frame used.
    std::uint64_t keep = text_.size() > kTextCacheSoftLimit ? 0 : kKeepFrames;
    for (auto it = text_.begin(); it != text_.end();) {
        if (now - it->second.lastFrame > keep) {
            SDL_DestroyTexture(it->second.texture);
            it = text_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (now - it->second.lastFrame > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

int SdlRenderer::width() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::height() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

RenderStats SdlRenderer::Stats() const
{
    RenderStats s = stats_;
    s.textCacheSize = text_.size();
    s.pictureCacheSize = pictures_.size();
    return s;
}

bool SdlRenderer::ReadPixels(int& w, int& h, std::vector<std::uint8_t>& rgba) const
{
    w = width();
    h = height();
    if (w <= 0 || h <= 0) {
        return false;
    }
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        Log::Warning(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
        return false;
    }
    // The frame is opaque; a window's alpha channel can hold anything.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return true;
}

} // namespace engine::render::sdl
