/*
 * Tests the WAV encoder and parser against each other, then on altered bytes. Encoded output
 * serves as the known good file; the tests insert a chunk into it, cut it short or overwrite
 * single header fields. The byte offsets used here rely on the encoder's fixed 44-byte header: 12
 * bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header.
 */
#include "tools/sounds/WavFile.hpp"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using tools::WavFile;

TEST(WavFileTest, EncodeThenParseKeepsFormatAndSamples)
{
    // Values are limited to -1 to 1, then scaled by 32767 and rounded: 0.5 gives 16383.5, stored
    // as 16384, and -1 gives -32767, so -32768 does not occur.
    const std::vector<float> samples = {0.0F, 0.5F, -0.5F, 1.0F, -1.0F, 2.0F, -2.0F};
    auto bytes = WavFile::Encode(22050, samples);
    ASSERT_EQ(bytes.size(), 44u + samples.size() * 2);
    std::string error;
    auto wav = WavFile::Parse(bytes, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->bitsPerSample, 16);
    // Out-of-range input is clamped, not wrapped.
    EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

TEST(WavFileTest, SkipsUnknownChunksIncludingOddSizedOnes)
{
    auto bytes = WavFile::Encode(44100, std::vector<float>{0.25F, -0.25F});
    // Insert a 3-byte "LIST" chunk (padded to 4) between fmt and data.
    const std::uint8_t extra[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk starts. The size field says 3, but four bytes follow, so a
    // parser that ignored the padding would look for the next chunk one byte early.
    bytes.insert(bytes.begin() + 36, std::begin(extra), std::end(extra));
    // The RIFF size leaves out its own first 8 bytes and must grow with the insertion: 44 + 4 + 12
    // = 60 bytes gives 52. The field is little-endian, so copying the integer directly needs a
    // little-endian host.
    std::uint32_t riff = static_cast<std::uint32_t>(bytes.size() - 8);
    std::memcpy(bytes.data() + 4, &riff, 4);
    std::string error;
    auto wav = WavFile::Parse(bytes, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->samples.size(), 2u);
}

TEST(WavFileTest, RejectsDamagedFiles)
{
    const auto good = WavFile::Encode(44100, std::vector<float>(100, 0.1F));
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each change is applied to a fresh copy, so a case holds just one kind of damage.
    auto with = [&good](auto change) {
        auto bytes = good;
        change(bytes);
        return bytes;
    };
    // The good file has 244 bytes, 200 of them sample data. Bytes 7 and 43 are the high bytes of
    // the RIFF and data sizes, and byte 16 is the low byte of the fmt size. Lowering byte 40 turns
    // 200 into 199, which is not a whole number of 16-bit samples.
    const Case cases[] = {
        {"empty", {}},
        {"too short", std::vector<std::uint8_t>(good.begin(), good.begin() + 10)},
        {"not riff", with([](auto& b) { b[0] = 'X'; })},
        {"not wave", with([](auto& b) { b[8] = 'X'; })},
        {"riff size too big", with([](auto& b) { b[7] = 0x7F; })},
        {"truncated data", std::vector<std::uint8_t>(good.begin(), good.end() - 10)},
        {"data size huge", with([](auto& b) { b[43] = 0xFF; })},
        {"fmt too short", with([](auto& b) { b[16] = 8; })},
        {"no data chunk", with([](auto& b) { std::memcpy(b.data() + 36, "junk", 4); })},
        {"odd data size", with([](auto& b) { b[40] = static_cast<std::uint8_t>(b[40] - 1); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(WavFileTest, ReadReportsMissingFile)
{
    std::string error;
    EXPECT_FALSE(WavFile::Read("/nonexistent/none.wav", error));
    EXPECT_NE(error.find("none.wav"), std::string::npos);
}

} // namespace
