/*
 * Converts mono float samples to 16-bit PCM WAV bytes and reads WAV files back. Write sends the
 * output of Encode to disk; Read loads a whole file and leaves the checks to Parse. The Put and
 * Get helpers spell out the little-endian order, so the bytes do not depend on the machine. The
 * Get helpers and TagIs test no bounds: Parse establishes that a range lies inside the buffer
 * before calling them.
 */
#include "tools/sounds/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tools {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Low half first, so 44100 (0xAC44) is stored as 44 AC 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

std::uint32_t Get16(std::span<const std::uint8_t> bytes, size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}

std::uint32_t Get32(std::span<const std::uint8_t> bytes, size_t at)
{
    return Get16(bytes, at) | Get16(bytes, at + 2) << 16;
}

bool TagIs(std::span<const std::uint8_t> bytes, size_t at, const char* tag)
{
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

} // namespace

std::vector<std::uint8_t> WavFile::Encode(int sampleRate, std::span<const float> samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and length: two samples make 4 data bytes, a
    // size of 40 and a file of 48 bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second. This, the 2 bytes per frame and the 16 bits below all follow from mono
    // 16-bit samples and must change together.
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float sample : samples) {
        // Clamping first makes loud samples flatten instead of wrapping, and keeps the range
        // symmetric at -32767 to 32767. A sample of 0.5 becomes 16384.
        auto value = static_cast<std::int32_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
        Put16(out, static_cast<std::uint32_t>(value) & 0xFFFF);
    }
    return out;
}

bool WavFile::Write(const std::string& path, int sampleRate, std::span<const float> samples,
                    std::string& error)
{
    auto bytes = Encode(sampleRate, samples);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state through the write, so this test covers it
    // too.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<WavData> WavFile::Read(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, error);
}

std::optional<WavData> WavFile::Parse(std::span<const std::uint8_t> bytes, std::string& error)
{
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // 8ULL widens the sum to 64 bits; in 32 bits a stated size near 2^32 would wrap and pass.
    // Bytes beyond the stated size are accepted.
    if (Get32(bytes, 4) + 8ULL > bytes.size()) {
        error = "RIFF size runs past the end of the file";
        return std::nullopt;
    }
    WavData wav;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint64_t size = Get32(bytes, at + 4);
        const size_t body = at + 8;
        // Past this test the whole body lies inside the buffer, which the reads below rely on.
        if (body + size > bytes.size()) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (TagIs(bytes, at, "fmt ")) {
            // The last field read, bitsPerSample, ends at byte 16 of the body.
            if (size < 16) {
                error = "fmt chunk too short";
                return std::nullopt;
            }
            wav.format = static_cast<int>(Get16(bytes, body));
            wav.channels = static_cast<int>(Get16(bytes, body + 2));
            wav.sampleRate = static_cast<int>(Get32(bytes, body + 4));
            wav.bitsPerSample = static_cast<int>(Get16(bytes, body + 14));
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) {
                error = "data chunk before fmt chunk";
                return std::nullopt;
            }
            // Other formats are returned with their header fields but without decoded samples.
            if (wav.format == 1 && wav.bitsPerSample == 16) {
                if (size % 2 != 0) {
                    error = "odd number of data bytes for 16-bit samples";
                    return std::nullopt;
                }
                wav.samples.resize(size / 2);
                for (size_t i = 0; i < wav.samples.size(); ++i) {
                    // The cast restores the sign, so 0x8001 becomes -32767. Values keep their
                    // integer scale.
                    wav.samples[i] = static_cast<std::int16_t>(Get16(bytes, body + i * 2));
                }
            }
            // The first data chunk ends the parse; chunks after it are not looked at.
            return wav;
        }
        // A 5-byte body is followed by one pad byte, so the next header starts at body + 6.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

} // namespace tools
