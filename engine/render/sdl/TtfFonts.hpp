#pragma once

// SDL2_ttf side of engine::render::Fonts (declared in engine/render/Fonts.hpp and
// implemented in TtfFonts.cpp): the SDL renderer rasterises through it.

#include <SDL_ttf.h>

namespace engine::render {

struct TextKey;

namespace sdl {

/// The open font for a key's face, size and style; null when no font could be opened.
TTF_Font* FontFor(const TextKey& key);
/// White text on transparent, ARGB8888, sized as Fonts::Measure says. Caller frees.
SDL_Surface* RasteriseText(const TextKey& key);

} // namespace sdl
} // namespace engine::render
