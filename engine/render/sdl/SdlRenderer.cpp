/*
 * Draws 2D frames through an SDL_Renderer and caches the textures it needs between frames. A frame
 * starts whole or partial, takes draw calls and finishes in EndFrame, which also sweeps out stale
 * cache entries. Text and rounded rects are kept as coverage masks and reach the screen through
 * DrawMask, while pictures keep a texture of their own; both then go through DrawTexturedQuad. The
 * frame counter is the clock for the caches. A whole frame's clear is put off until something
 * draws, so a draw must settle it first or the late clear would wipe that draw out.
 */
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
// Tested in EndFrame, so a single frame may go past it; the excess goes in that frame's sweep.
constexpr std::size_t kTextCacheSoftLimit = 4096;
// Colours baked per text or shape (a digit in its given, entered and error colours).
constexpr std::size_t kMaxBakedColours = 4;
// Larger rounded rects stay triangles: their mask would cost more memory than their edges time.
constexpr int kMaxShapePixels = 512 * 512;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Rgba c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// An unrotated, unflipped quad can go through the fast blit path.
bool AxisAligned(const Quad& q)
{
    constexpr float eps = 0.01f;
    // Corners run top left, top right, bottom right, bottom left. The strict comparisons at the
    // end turn away mirrored quads, whose edges are straight too.
    return std::abs(q[0][1] - q[1][1]) < eps && std::abs(q[2][1] - q[3][1]) < eps && std::abs(q[0][0] - q[3][0]) < eps &&
           std::abs(q[1][0] - q[2][0]) < eps && q[1][0] > q[0][0] && q[3][1] > q[0][1];
}

// Signed distance from `p` (relative to the centre) to a rounded box of half size `half`.
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius)
{
    // Negative inside, zero on the edge, positive outside. With half size 10 by 5 and radius 2,
    // the point (10, 0) has qx = 2 and qy = -3, so the result is 2 + 0 - 2 = 0: on the edge.
    float qx = std::abs(px) - (halfW - radius);
    float qy = std::abs(py) - (halfH - radius);
    float ox = std::max(qx, 0.0f);
    float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Coverage of each pixel by the shape: one pixel of edge blend, like the triangle path.
std::vector<std::uint8_t> RoundedMask(int w, int h, float radius, float outline)
{
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    float halfW = 0.5f * static_cast<float>(w);
    float halfH = 0.5f * static_cast<float>(h);
    // The hole's corners share their centres with the outer ones, so the ring stays equally thick
    // round the bend; an outline thicker than the radius gives the hole square corners.
    float innerRadius = std::max(radius - outline, 0.0f);
    for (int y = 0; y < h; ++y) {
        float py = static_cast<float>(y) + 0.5f - halfH;
        for (int x = 0; x < w; ++x) {
            float px = static_cast<float>(x) + 0.5f - halfW;
            // Sampled at pixel centres: a distance of -0.5 or less is full cover, 0 is half and
            // 0.5 or more is none. Pixels along a straight side lie 0.5 inside, so straight sides
            // stay crisp and the corners blend.
            float cover = std::clamp(0.5f - RoundedBoxDistance(px, py, halfW, halfH, radius), 0.0f, 1.0f);
            if (outline > 0 && cover > 0) {
                float inner = RoundedBoxDistance(px, py, halfW - outline, halfH - outline, innerRadius);
                // The same ramp turned round cuts out the hole: half a pixel or more inside the
                // inner box leaves nothing.
                cover *= std::clamp(0.5f + inner, 0.0f, 1.0f);
            }
            mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(cover * 255.0f));
        }
    }
    return mask;
}

} // namespace

std::size_t SdlRenderer::TextKeyHash::operator()(const TextKey& k) const
{
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= static_cast<std::size_t>(k.font) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.pixelSize) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    // Bold and italic take separate bits, so the four styles of one text hash differently.
    h ^= (k.bold ? 1u : 0u) | (k.italic ? 2u : 0u);
    return h;
}

// Mixes in all four fields, the same ones ShapeKey's equality compares.
std::size_t SdlRenderer::ShapeKeyHash::operator()(const ShapeKey& k) const
{
    std::size_t h = static_cast<std::size_t>(k.width) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::size_t>(k.height) + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.radius) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.outline) + 0x165667B1u + (h << 6) + (h >> 2);
    return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer)
{
    // Blending is the resting state of the renderer here; code that switches it off for a fill
    // must switch it back on, since later draws rely on it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Textures drawn at a scale (pop-in animations, canvas scale factors) stay smooth;
    // pictures that want hard pixels (QR codes) ask for nearest filtering themselves.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

// Destroying an SDL_Renderer also destroys its textures, so this object has to go first, while its
// texture pointers are still valid. The SDL_Renderer itself is not destroyed here.
SdlRenderer::~SdlRenderer() { ClearCaches(); }

// Releases the textures but leaves the coverage mask, from which they can be made again.
void SdlRenderer::Free(CachedTexture& entry)
{
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
    }
    for (Variant& v : entry.baked) {
        SDL_DestroyTexture(v.texture);
    }
    entry.texture = nullptr;
    entry.baked.clear();
}

void SdlRenderer::ClearCaches()
{
    for (auto& [key, entry] : text_) {
        Free(entry);
    }
    for (auto& [key, entry] : pictures_) {
        Free(entry);
    }
    for (auto& [key, entry] : shapes_) {
        Free(entry);
    }
    text_.clear();
    pictures_.clear();
    shapes_.clear();
}

// Makes the mask's texture on first use and keeps it. The colour channels stay full, so modulating
// by a tint gives exactly that tint: coverage 128 becomes 0x80FFFFFF. A failed creation is tried
// again at the next draw.
SDL_Texture* SdlRenderer::WhiteTexture(CachedTexture& entry)
{
    if (entry.texture || entry.alpha.empty()) {
        return entry.texture;
    }
    bakeBuffer_.resize(entry.alpha.size());
    for (std::size_t i = 0; i < entry.alpha.size(); ++i) {
        bakeBuffer_[i] = entry.alpha[i] ? (static_cast<std::uint32_t>(entry.alpha[i]) << 24) | 0xFFFFFFu : 0u;
    }
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, entry.width,
                                      entry.height);
    if (!entry.texture) {
        Log::Warning(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(entry.texture, nullptr, bakeBuffer_.data(), entry.width * 4);
    return entry.texture;
}

// Looks for the colour among the baked variants, then takes a free slot, then replaces the oldest
// one. Null is not an error for the caller: DrawMask falls back to the white mask.
SDL_Texture* SdlRenderer::BakedTexture(CachedTexture& entry, Rgba color)
{
    if (entry.alpha.empty()) {
        return nullptr;
    }
    SDL_Color c = ToSdl(color);
    // Matching is done on the 8-bit colour, so float colours that round to the same bytes share
    // one variant. Alpha is part of it, as it is baked in too.
    std::uint32_t argb = (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
                         (static_cast<std::uint32_t>(c.g) << 8) | c.b;
    std::uint64_t now = stats_.frames;
    for (Variant& v : entry.baked) {
        if (v.argb == argb) {
            v.lastFrame = now;
            return v.texture;
        }
    }
    Variant* slot = nullptr;
    if (entry.baked.size() < kMaxBakedColours) {
        slot = &entry.baked.emplace_back();
    } else {
        // A colour that changes every frame (a fade) is drawn modulated rather than baked anew
        // each frame; a lasting one takes the least recently used slot.
        if (entry.lastBakeFrame + 1 >= now) {
            // With all slots taken and the last bake in frame 10, a new colour is refused in
            // frames 10 and 11 and may replace a slot in frame 12.
            return nullptr;
        }
        slot = &*std::min_element(entry.baked.begin(), entry.baked.end(),
                                  [](const Variant& a, const Variant& b) { return a.lastFrame < b.lastFrame; });
    }
    if (!slot->texture) {
        slot->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, entry.width,
                                          entry.height);
        if (!slot->texture) {
            entry.baked.pop_back(); // only a fresh slot can lack a texture
            return nullptr;
        }
        SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
    }
    bakeBuffer_.resize(entry.alpha.size());
    std::uint32_t rgb = argb & 0xFFFFFFu;
    std::uint32_t a = c.a;
    for (std::size_t i = 0; i < entry.alpha.size(); ++i) {
        std::uint32_t cover = entry.alpha[i];
        // Adding 127 rounds the division to nearest: coverage 128 at alpha 128 gives 16511 / 255 =
        // 64. Full coverage keeps the colour's alpha unchanged.
        bakeBuffer_[i] = cover ? (((cover * a + 127) / 255) << 24) | rgb : 0u;
    }
    SDL_UpdateTexture(slot->texture, nullptr, bakeBuffer_.data(), entry.width * 4);
    slot->argb = argb;
    slot->lastFrame = now;
    entry.lastBakeFrame = now;
    return slot->texture;
}

// Tries the baked texture first and draws it with a white tint, because its colour is already in
// the pixels; the white mask gets the colour as its tint instead.
void SdlRenderer::DrawMask(CachedTexture& entry, const Quad& corners, Rgba color)
{
    entry.lastFrame = stats_.frames;
    if (SDL_Texture* baked = BakedTexture(entry, color)) {
        DrawTexturedQuad(baked, entry.width, entry.height, corners, {0, 0, 1, 1}, Rgba{1, 1, 1, 1});
    } else if (SDL_Texture* white = WhiteTexture(entry)) {
        DrawTexturedQuad(white, entry.width, entry.height, corners, {0, 0, 1, 1}, color);
    }
}

void SdlRenderer::BeginFrame(Rgba clear)
{
    // Must advance before any draw: draws stamp cache entries with this number, and the sweep
    // measures age against it.
    ++stats_.frames;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The clear waits for the first draw: a page that covers the screen makes it unneeded,
    // and in software each full-screen fill is a large share of the frame.
    clearPending_ = true;
    clear_ = clear;
    lastFrameWhole_ = true;
    areas_.clear();
}

void SdlRenderer::BeginPartialFrame()
{
    // For a target that still holds the previous picture: nothing is cleared as a whole, and the
    // caller clears the areas it repaints with ClearRect.
    ++stats_.frames;
    ++stats_.partialFrames;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    clearPending_ = false;
    lastFrameWhole_ = false;
    areas_.clear();
}

void SdlRenderer::ClearRect(const ClipRect& area, Rgba color)
{
    // A clear still waiting has to run before this fill, or it would paint over it later.
    ClearIfPending();
    if (!lastFrameWhole_) {
        areas_.push_back(area); // a partial frame changes only what it clears and draws over
    }
    SDL_Rect r{area.x, area.y, area.width, area.height};
    SDL_Color c = ToSdl(color);
    // The area is overwritten, not blended, and the alpha of `color` is ignored, so old pixels
    // cannot show through.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::ClearIfPending()
{
    if (!clearPending_) {
        return;
    }
    // Dropped before clearing, so the frame is cleared once however many draws call this.
    clearPending_ = false;
    SDL_Color c = ToSdl(clear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_); // ignores the clip rect
}

void SdlRenderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Picture* texture,
                                Filter filter)
{
    if (vertices.empty()) {
        return;
    }
    ClearIfPending();
    SDL_Texture* tex = texture ? PictureTexture(*texture, filter) : nullptr;
    if (texture && !tex) {
        return;
    }
    // The buffer holds raw bytes, so its size is the vertex count times the size of an SDL_Vertex.
    sdlVertices_.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(sdlVertices_.data());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i] = SDL_Vertex{{v.x, v.y}, ToSdl(v.color), {v.u, v.v}};
    }
    if (tex) {
        // The texture is shared with DrawTexturedQuad, which may have left a tint on it; without
        // the reset that tint would multiply into the vertex colours.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    // Without indices SDL takes the vertices three at a time in order, so the count below uses
    // vertices instead: six of them make two triangles.
    SDL_RenderGeometry(renderer_, tex, out, static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    stats_.trianglesDrawn += (indices.empty() ? vertices.size() : indices.size()) / 3;
}

// Finds or makes the picture's texture, uploads its pixels if they are out of date and sets the
// filter. Null for an empty picture or a failed creation.
SDL_Texture* SdlRenderer::PictureTexture(const Picture& picture, Filter filter)
{
    if (picture.width() <= 0 || picture.height() <= 0) {
        return nullptr;
    }
    auto& entry = pictures_[picture.id()];
    // A texture cannot change size, so a picture that did gets a new one.
    if (entry.texture && (entry.width != picture.width() || entry.height != picture.height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width(),
                                          picture.height());
        if (!entry.texture) {
            Log::Warning(std::string("Renderer: cannot make a picture texture: ") + SDL_GetError());
            // The lookup above has already inserted an entry; it is removed so that no entry
            // without a texture stays behind. `entry` dangles after this.
            pictures_.erase(picture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = picture.width();
        entry.height = picture.height();
        entry.version = 0;
    }
    // The version alone decides on an upload: pixels edited under an unchanged version would go on
    // showing the old image.
    if (entry.version != picture.version()) {
        SDL_UpdateTexture(entry.texture, nullptr, picture.pixels().data(), picture.width() * 4);
        entry.version = picture.version();
    }
    // Set at each use because one texture serves draws with either filter.
    SDL_SetTextureScaleMode(entry.texture, filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    entry.lastFrame = stats_.frames;
    return entry.texture;
}

// `uv` is left, top, right, bottom as fractions of the texture. Upright quads become a rectangle
// copy; others become two triangles.
void SdlRenderer::DrawTexturedQuad(SDL_Texture* texture, int texW, int texH, const Quad& corners,
                                   std::array<float, 4> uv, Rgba tint)
{
    ClearIfPending();
    ++stats_.quadsDrawn;
    SDL_Color c = ToSdl(tint);
    if (AxisAligned(corners)) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_Rect src{static_cast<int>(std::lround(uv[0] * static_cast<float>(texW))),
                     static_cast<int>(std::lround(uv[1] * static_cast<float>(texH))), 0, 0};
        // Edges are rounded before the size is taken, so neighbouring cells meet without gap or
        // overlap: in a texture 10 wide, 0 to 0.25 gives columns 0 to 3 and 0.25 to 0.5 gives 3 to
        // 5.
        src.w = static_cast<int>(std::lround(uv[2] * static_cast<float>(texW))) - src.x;
        src.h = static_cast<int>(std::lround(uv[3] * static_cast<float>(texH))) - src.y;
        // Both edges to the nearest pixel boundary, as fills are: SDL cuts a float rectangle's
        // position and size each on its own, so a picture stretched over a frame ended a column
        // short of it and the frame showed as a line beside it.
        const float x0 = std::round(corners[0][0]);
        const float y0 = std::round(corners[0][1]);
        // Edges at 10.4 and 20.6 become 10 and 21; edges at 10.2 and 10.4 would both become 10, so
        // the far one moves to 11 and a thin picture does not vanish.
        const float x1 = std::max(std::round(corners[1][0]), x0 + 1);
        const float y1 = std::max(std::round(corners[3][1]), y0 + 1);
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (src.w > 0 && src.h > 0) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
        return;
    }
    // Here the tint travels in the vertices, so the texture's own modulation must be neutral or an
    // earlier tint would apply as well.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Vertex v[4] = {
        {{corners[0][0], corners[0][1]}, c, {uv[0], uv[1]}},
        {{corners[1][0], corners[1][1]}, c, {uv[2], uv[1]}},
        {{corners[2][0], corners[2][1]}, c, {uv[2], uv[3]}},
        {{corners[3][0], corners[3][1]}, c, {uv[0], uv[3]}},
    };
    // Two triangles that share the diagonal from top left to bottom right.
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
    if (corners[1][0] <= corners[0][0] || corners[3][1] <= corners[0][1]) {
        return; // nothing to cover
    }
    ++stats_.quadsDrawn;
    SDL_Color c = ToSdl(color);
    // SDL cuts a float rectangle's position and size to whole pixels each on its own, so a fill
    // that ends on the window's edge could stop a column short of it: both edges go to the
    // nearest pixel boundary instead (a fill thinner than a pixel keeps one).
    const float x0 = std::round(corners[0][0]);
    const float y0 = std::round(corners[0][1]);
    const float x1 = std::max(std::round(corners[1][0]), x0 + 1);
    const float y1 = std::max(std::round(corners[3][1]), y0 + 1);
    SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    // The clear can be skipped when this fill hides it completely: it must be opaque, unclipped
    // and reach all four window edges. A translucent fill needs the clear colour beneath it. The
    // test has to come before ClearIfPending, which would otherwise do the clear anyway.
    if (clearPending_ && c.a == 255 && !clipped_ && rect.x <= 0 && rect.y <= 0 &&
        rect.x + rect.w >= static_cast<float>(width()) && rect.y + rect.h >= static_cast<float>(height())) {
        clearPending_ = false; // this fill is the clear
    }
    ClearIfPending();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Opaque fills need no blending; the software blender is several times slower than a copy.
    if (c.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    SDL_RenderFillRectF(renderer_, &rect);
    if (c.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

// Rasterises a key once and caches its coverage. Colour is not part of the key, so one entry
// serves a text in all its colours.
void SdlRenderer::DrawText(const TextKey& key, const Quad& corners, Rgba color)
{
    if (key.text.empty() || color.a <= 0) {
        return;
    }
    // A text that fails or comes out empty is cached as well, with an empty mask, so it is not
    // rasterised again while its entry lasts.
    auto it = text_.find(key);
    if (it == text_.end()) {
        SDL_Surface* surface = RasteriseText(key);
        ++stats_.textRasterised;
        CachedTexture entry;
        if (surface) {
            // Glyphs come white; only their coverage is kept, colours are baked from it.
            SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? surface
                                    : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb && argb->w > 0 && argb->h > 0 && SDL_LockSurface(argb) == 0) {
                entry.width = argb->w;
                entry.height = argb->h;
                entry.alpha.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
                for (int y = 0; y < argb->h; ++y) {
                    // Steps by pitch, as surface rows may be padded; the mask itself is packed.
                    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                             static_cast<std::ptrdiff_t>(y) * argb->pitch);
                    for (int x = 0; x < argb->w; ++x) {
                        entry.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w) +
                                    static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 24);
                    }
                }
                SDL_UnlockSurface(argb);
            }
            // A conversion makes a second surface to free; without one both pointers are the same
            // and it must be freed once.
            if (argb && argb != surface) {
                SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(surface);
        }
        it = text_.emplace(key, std::move(entry)).first;
    }
    // Stamped before the mask is tested, so blank entries still in use also stay cached.
    it->second.lastFrame = stats_.frames;
    if (!it->second.alpha.empty()) {
        ++stats_.textDrawn;
        DrawMask(it->second, corners, color);
    }
}

// True means the shape is dealt with, even if there was nothing to draw. False means nothing was
// drawn, because the size rounds to zero or the mask would be too large.
bool SdlRenderer::DrawRoundedRect(const RoundedRect& shape, Rgba color)
{
    int x0 = static_cast<int>(std::lround(shape.x));
    int y0 = static_cast<int>(std::lround(shape.y));
    // Both edges are rounded and the size is their difference: x 10.4 with width 5.3 runs from 10
    // to 16, so w is 6.
    int w = static_cast<int>(std::lround(shape.x + shape.width)) - x0;
    int h = static_cast<int>(std::lround(shape.y + shape.height)) - y0;
    if (shape.width <= 0 || shape.height <= 0 || color.a <= 0) {
        return true; // nothing to draw
    }
    if (w <= 0 || h <= 0 || w * h > kMaxShapePixels) {
        return false;
    }
    // At most half the shorter side, where the corners meet: a 40 by 20 rect asking for 30 gets
    // 10.
    float radius = std::clamp(shape.radius, 0.0f, 0.5f * static_cast<float>(std::min(w, h)));
    float outline = shape.outline;
    // An outline whose sides would meet in the middle leaves no hole, so it becomes a filled
    // shape.
    if (outline <= 0 || outline * 2 >= static_cast<float>(std::min(w, h))) {
        outline = 0;
    }
    ShapeKey key{w, h, static_cast<int>(std::lround(radius * 4)), static_cast<int>(std::lround(outline * 4))};
    auto it = shapes_.find(key);
    if (it == shapes_.end()) {
        CachedTexture entry;
        entry.width = w;
        entry.height = h;
        // Built from the key's rounded values, not the caller's, so shapes sharing a key get the
        // same mask whichever came first: a radius of 3.3 is stored as 13 and drawn as 3.25.
        entry.alpha = RoundedMask(w, h, static_cast<float>(key.radius) / 4, static_cast<float>(key.outline) / 4);
        it = shapes_.emplace(key, std::move(entry)).first;
    }
    auto fx = static_cast<float>(x0);
    auto fy = static_cast<float>(y0);
    auto fw = static_cast<float>(w);
    auto fh = static_cast<float>(h);
    DrawMask(it->second, {{{fx, fy}, {fx + fw, fy}, {fx + fw, fy + fh}, {fx, fy + fh}}}, color);
    return true;
}

void SdlRenderer::SetClip(std::optional<ClipRect> clip)
{
    // FillQuad reads this flag: a clipped fill cannot stand in for the frame's clear.
    clipped_ = clip.has_value();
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
    // A frame in which nothing was drawn still has to show its clear colour.
    ClearIfPending();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    // SDL may queue draw commands; this makes it carry them out now.
    SDL_RenderFlush(renderer_);
    // With a sweep each 60 frames, an entry goes 181 to 240 frames after its last use: one last
    // drawn in frame 10 is freed in frame 240.
    if (stats_.frames % 60 == 0 || text_.size() > kTextCacheSoftLimit) {
        Evict();
    }
}

void SdlRenderer::Evict()
{
    std::uint64_t now = stats_.frames;
    // Over the soft limit, keep only what the last frame used.
    std::uint64_t keep = text_.size() > kTextCacheSoftLimit ? 0 : kKeepFrames;
    auto sweep = [now](auto& cache, std::uint64_t keepFrames) {
        for (auto it = cache.begin(); it != cache.end();) {
            // Stamps come from the same counter and are never ahead of it, so the unsigned
            // difference cannot wrap. With a limit of 0, entries drawn in the current frame
            // survive, as their age is 0.
            if (now - it->second.lastFrame > keepFrames) {
                Free(it->second);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(text_, keep);
    sweep(pictures_, kKeepFrames);
    sweep(shapes_, kKeepFrames);
}

// Asked from SDL at each call rather than stored, so it follows a resize; it stays 0 if SDL cannot
// tell.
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
    // The counters are copied as they stand; the cache sizes are filled in on the copy, so they
    // are current at the call.
    RenderStats s = stats_;
    s.textCacheSize = text_.size();
    s.pictureCacheSize = pictures_.size();
    s.shapeCacheSize = shapes_.size();
    return s;
}

// Copies the renderer's current target into packed rows, top row first. On failure `w` and `h`
// have still been written, and `rgba` may have been resized.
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
        // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
        rgba[i] = 255;
    }
    return true;
}

} // namespace engine::render::sdl
