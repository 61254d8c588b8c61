#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace engine {

/// The format facts of a RIFF WAVE file, enough to know how long it plays.
struct WavInfo
{
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::size_t dataBytes = 0;

    [[nodiscard]] float Seconds() const
    {
        return static_cast<float>(dataBytes) /
               static_cast<float>(sampleRate * channels * (bitsPerSample / 8));
    }

    /// Null for anything that is not a well-formed PCM WAVE file.
    static std::optional<WavInfo> Parse(std::span<const std::byte> bytes);
};

} // namespace engine
