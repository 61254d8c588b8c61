/*
 * Walks the chunks of a RIFF WAVE file to find its format and the size of its samples, without
 * decoding them. The walk ends at the first data chunk, so the format chunk must come before it.
 */
#include "engine/audio/WavInfo.hpp"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Builds the number from the low byte up, whatever the machine's byte order; the caller must make
// sure that four bytes remain.
std::uint32_t U32(std::span<const std::byte> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(std::span<const std::byte> b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned>(b[at]) | static_cast<unsigned>(b[at + 1]) << 8);
}

bool Tag(std::span<const std::byte> b, std::size_t at, const char* tag)
{
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

} // namespace

std::optional<WavInfo> WavInfo::Parse(std::span<const std::byte> bytes)
{
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::size_t size = U32(bytes, at + 4);
        std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            size = bytes.size() - body; // a truncated last chunk still plays what is there
        }
        if (Tag(bytes, at, "fmt ") && size >= 16) {
            if (U16(bytes, body) != 1) {
                return std::nullopt; // only PCM
            }
            info.channels = U16(bytes, body + 2);
            info.sampleRate = static_cast<int>(U32(bytes, body + 4));
            info.bitsPerSample = U16(bytes, body + 14);
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            info.dataBytes = size;
            bool valid = haveFormat && info.channels > 0 && info.sampleRate > 0 &&
                         (info.bitsPerSample == 8 || info.bitsPerSample == 16 || info.bitsPerSample == 24 ||
                          info.bitsPerSample == 32);
            return valid ? std::optional(info) : std::nullopt;
        }
        // Chunks are padded to an even length that their size does not count: a 3-byte body at 20
        // puts the next header at 24. As size was clamped above, this passes the end by one byte
        // at most, and the loop then stops.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace engine
