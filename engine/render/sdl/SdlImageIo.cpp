/*
 * Moves pictures between image files and tightly packed RGBA8 pixels, top row first. The two
 * readers differ in where the surface comes from, a path or bytes in memory; both hand it to one
 * helper that converts it, copies it out and frees it. Writing wraps the caller's pixels in a
 * surface instead. Failures end in a warning and false, and a failed read leaves the caller's
 * outputs as they were.
 */
#include "engine/render/sdl/SdlImageIo.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <string>

namespace engine::render::sdl {

namespace {

// Takes the loaded surface (null when SDL_image failed) and frees it.
bool ToRgba(SDL_Surface* loaded, const std::string& name, int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    if (!loaded) {
        Log::Warning("Picture: cannot read \"" + name + "\": " + IMG_GetError());
        return false;
    }
    // Files decode to various layouts, such as palettes or RGB without alpha; from here on a pixel
    // is the bytes R, G, B, A in memory order on any machine.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log::Warning("Picture: cannot convert \"" + name + "\": " + SDL_GetError());
        return false;
    }
    width = converted->w;
    height = converted->h;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y) {
        // Copied row by row because a surface's pitch can be wider than width * 4, while the
        // output has no padding.
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

} // namespace

bool LoadRgba(const std::filesystem::path& file, int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    return ToRgba(IMG_Load(file.string().c_str()), file.string(), width, height, rgba);
}

bool DecodeRgba(std::span<const std::byte> bytes, const std::string& name, int& width, int& height,
                std::vector<std::uint8_t>& rgba)
{
    // SDL_RWFromConstMem takes its size as an int, so longer data is turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Warning("Picture: cannot read \"" + name + "\": " + std::to_string(bytes.size()) + " bytes");
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // IMG_Load_RW closes the source (freesrc 1) whatever happens.
    return ToRgba(source ? IMG_Load_RW(source, 1) : nullptr, name, width, height, rgba);
}

bool SavePngRgba(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Warning("Screenshot: no pixels to write to \"" + file.string() + "\"");
        return false;
    }
    // The surface borrows the vector's memory rather than copying it, so `rgba` must outlive it;
    // freeing the surface leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) {
        Log::Warning("Screenshot: cannot write \"" + file.string() + "\": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine::render::sdl
