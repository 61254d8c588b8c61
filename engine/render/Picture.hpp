#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

/// A picture in memory: RGBA8 pixels, rows top to bottom, not premultiplied.
/// Backends upload it to a texture on first use and again after Touch().
class Picture
{
public:
    Picture(int width, int height);
    Picture(int width, int height, std::vector<std::uint8_t> rgba);
    Picture(const Picture&) = delete; // textures are keyed by identity
    Picture& operator=(const Picture&) = delete;

    /// Decodes a PNG (or any format SDL_image reads); null and a log line when it cannot.
    [[nodiscard]] static std::shared_ptr<Picture> Load(const std::filesystem::path& file);
    /// Decodes the bytes of an image file; null and a log line (naming `name`) when they are none.
    [[nodiscard]] static std::shared_ptr<Picture> Decode(std::span<const std::byte> bytes, const std::string& name);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] std::uint64_t id() const { return id_; }
    /// Grows with every Touch(): a backend re-uploads when it sees a new version.
    [[nodiscard]] std::uint32_t version() const { return version_; }

    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Writable pixels; call Touch() after changing them.
    [[nodiscard]] std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    void Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    void Touch() { ++version_; }

private:
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine::render
