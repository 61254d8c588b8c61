#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::render::sdl {

/// Decodes an image file to RGBA8 with SDL_image. False and a log line when it cannot.
bool LoadRgba(const std::filesystem::path& file, int& width, int& height, std::vector<std::uint8_t>& rgba);

/// Writes RGBA8 pixels as a PNG with SDL_image. False and a log line when it cannot.
bool SavePngRgba(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace engine::render::sdl
