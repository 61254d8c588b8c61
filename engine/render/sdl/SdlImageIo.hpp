#pragma once

#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine::render::sdl {

/// Decodes an image file to RGBA8 with SDL_image. False and a log line when it cannot.
bool LoadRgba(const std::filesystem::path& file, int& width, int& height, std::vector<std::uint8_t>& rgba);
/// The same for the bytes of an image file held in memory; `name` is for the log line.
bool DecodeRgba(std::span<const std::byte> bytes, const std::string& name, int& width, int& height,
                std::vector<std::uint8_t>& rgba);

/// Writes RGBA8 pixels as a PNG with SDL_image. False and a log line when it cannot.
bool SavePngRgba(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace engine::render::sdl
