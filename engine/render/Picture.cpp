/*
 * Builds RGBA8 pictures from a size, from raw bytes or from image data, and edits their pixels.
 * Load and Decode both go through the SDL image helpers and end in the constructor that takes
 * bytes, which makes the buffer fit the size. Each picture draws a fresh id when constructed,
 * while the pixel writers leave the version alone, so the caller calls Touch after a batch of
 * edits.
 */
#include "engine/render/Picture.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/sdl/SdlImageIo.hpp"

#include <algorithm>
#include <atomic>

namespace engine::render {
namespace {

std::uint64_t NextPictureId()
{
    // Atomic, so pictures built on different threads still get distinct ids; the first is 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::size_t ByteCount(int width, int height)
{
    // Widening before multiplying avoids int overflow: 30000 x 30000 x 4 is 3.6 billion bytes. A
    // negative side counts as 0.
    return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
}

} // namespace

Picture::Picture(int width, int height)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , id_(NextPictureId())
    , pixels_(ByteCount(width, height), 0)
{
}

Picture::Picture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , id_(NextPictureId())
    , pixels_(std::move(rgba))
{
    if (pixels_.size() != ByteCount(width_, height_)) {
        Log::Warning("Picture: " + std::to_string(pixels_.size()) + " bytes do not make " + std::to_string(width_) +
                     "x" + std::to_string(height_) + " RGBA pixels; padding with transparent");
        // Also cuts a buffer that is too long. A 2x2 picture needs 16 bytes: given 12, its last
        // pixel becomes transparent black.
        pixels_.resize(ByteCount(width_, height_), 0);
    }
}

std::shared_ptr<Picture> Picture::Load(const std::filesystem::path& file)
{
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    if (!sdl::LoadRgba(file, w, h, rgba)) {
        return nullptr;
    }
    return std::make_shared<Picture>(w, h, std::move(rgba));
}

std::shared_ptr<Picture> Picture::Decode(std::span<const std::byte> bytes, const std::string& name)
{
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    if (!sdl::DecodeRgba(bytes, name, w, h, rgba)) {
        return nullptr;
    }
    return std::make_shared<Picture>(w, h, std::move(rgba));
}

void Picture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Four bytes per pixel, row by row: in a picture 4 wide, x=1, y=2 starts at (2*4+1)*4 = 36.
    auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = r;
    pixels_[i + 1] = g;
    pixels_[i + 2] = b;
    pixels_[i + 3] = a;
}

void Picture::Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = r;
        pixels_[i + 1] = g;
        pixels_[i + 2] = b;
        pixels_[i + 3] = a;
    }
}

} // namespace engine::render
