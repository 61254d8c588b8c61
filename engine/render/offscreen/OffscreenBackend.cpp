/*
 * Draws with SDL's software renderer into a 32-bit surface in memory, so frames can be read back
 * or saved as PNG without a display. Create builds surface, SDL renderer and SdlRenderer in that
 * order, each working on the one before, and the destructor takes them down in reverse.
 */
#include "engine/render/offscreen/OffscreenBackend.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/sdl/SdlImageIo.hpp"
#include "engine/render/sdl/SdlRenderer.hpp"

#include <SDL.h>

namespace engine::render {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(int width, int height)
{
    // Both limits are inclusive: a side of 1 or 16384 passes, 0 or 16385 is refused before SDL is
    // asked for memory.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("Offscreen: bad surface size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // Owned from here on: when a later step fails, the destructor frees what was already made,
    // testing each handle for null.
    std::unique_ptr<OffscreenBackend> backend(new OffscreenBackend());
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!backend->surface_) {
        Log::Error(std::string("Offscreen: cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    backend->sdlRenderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
    if (!backend->sdlRenderer_) {
        Log::Error(std::string("Offscreen: cannot make a software renderer: ") + SDL_GetError());
        return nullptr;
    }
    backend->renderer_ = std::make_unique<sdl::SdlRenderer>(backend->sdlRenderer_);
    Screen::SetSize(width, height, 1.0f);
    return backend;
}

OffscreenBackend::~OffscreenBackend()
{
    renderer_.reset();
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

Renderer& OffscreenBackend::renderer() { return *renderer_; }

bool OffscreenBackend::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    return renderer_->ReadPixels(width, height, rgba);
}

bool OffscreenBackend::SaveScreenshot(const std::filesystem::path& file)
{
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    if (!renderer_->ReadPixels(w, h, rgba)) {
        return false;
    }
    return sdl::SavePngRgba(file, w, h, rgba);
}

} // namespace engine::render
