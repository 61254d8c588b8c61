#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tools {

/// The contents of a PCM WAV file.
struct WavData
{
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int format = 0;                    // 1 = integer PCM
    std::vector<std::int16_t> samples; // interleaved; filled for 16-bit PCM only
};

/// Reads and writes 16-bit PCM WAV files.
class WavFile
{
public:
    /// Writes mono samples in [-1, 1] (clamped) as 16-bit PCM.
    static bool Write(const std::string& path, int sampleRate, std::span<const float> samples,
                      std::string& error);
    static std::optional<WavData> Read(const std::string& path, std::string& error);
    /// Parses a whole file image; rejects anything that is not well-formed RIFF/WAVE.
    static std::optional<WavData> Parse(std::span<const std::uint8_t> bytes, std::string& error);
    /// The file image Write would produce.
    static std::vector<std::uint8_t> Encode(int sampleRate, std::span<const float> samples);
};

} // namespace tools
