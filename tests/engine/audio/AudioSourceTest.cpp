/*
 * Checks WAV parsing and sound playback using small PCM files built in memory, plus a few clips
 * from the resource folder. Bytes become an AudioClip, a source plays the clip through the driver
 * started by the fixture, and the tests ask the source what is still running. Playback advances in
 * real time and not with runtime frames, so tests that wait for a sound sleep. Short clips are
 * decoded whole and may overlap, while long ones are streamed, one at a time for the whole mixer.
 */
#include "engine/audio/AudioDriver.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/WavInfo.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

// Builds a complete 16-bit PCM file: a 44-byte header followed by interleaved samples. The sample
// count is per channel, so the length in seconds is samples / sampleRate whatever the number of
// channels.
std::vector<std::byte> MakeWav(int sampleRate, int samples, int channels = 1)
{
    // WAV numbers are little-endian. Shifting writes the low byte first on any host, so 44100
    // (0xAC44) becomes 44 AC 00 00.
    auto put32 = [](std::vector<std::byte>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<std::byte>(v >> (8 * i)));
        }
    };
    auto put16 = [](std::vector<std::byte>& b, std::uint16_t v) {
        b.push_back(static_cast<std::byte>(v));
        b.push_back(static_cast<std::byte>(v >> 8));
    };
    auto tag = [](std::vector<std::byte>& b, const char* t) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<std::byte>(t[i]));
        }
    };
    std::uint32_t data = static_cast<std::uint32_t>(samples * channels * 2);
    std::vector<std::byte> b;
    tag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte prefix, hence 44 - 8 = 36 bytes of header plus the
    // samples.
    put32(b, 36 + data);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, static_cast<std::uint16_t>(channels));
    put32(b, static_cast<std::uint32_t>(sampleRate));
    // Byte rate, then the size of one frame: two bytes for each sample of each channel.
    put32(b, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(b, static_cast<std::uint16_t>(channels * 2));
    put16(b, 16);
    tag(b, "data");
    put32(b, data);
    for (int i = 0; i < samples * channels; ++i) {
        // A sawtooth that climbs from 0 to 9800 in steps of 200 and starts again every 50 values,
        // which stays well inside the signed 16-bit range.
        put16(b, static_cast<std::uint16_t>((i % 50) * 200));
    }
    return b;
}

TEST(WavInfoTest, ReadsFormatAndRejectsDamage)
{
    auto good = MakeWav(22050, 11025);
    auto info = engine::WavInfo::Parse(good);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_FLOAT_EQ(info->Seconds(), 0.5f);

    std::vector<std::byte> notRiff = good;
    std::memcpy(notRiff.data(), "RIFX", 4);
    // The first 36 bytes hold the RIFF header and the whole format chunk, so only the data chunk
    // is absent.
    std::vector<std::byte> noData(good.begin(), good.begin() + 36);
    std::vector<std::byte> float32 = good;
    float32[20] = std::byte{3}; // IEEE float format code
    std::vector<std::byte> zeroRate = good;
    // Bytes 24 to 27 hold the sample rate. A rate of zero has to be refused, since the length is
    // found by dividing by it.
    std::memset(zeroRate.data() + 24, 0, 4);
    for (const auto* bad : {&notRiff, &noData, &float32, &zeroRate}) {
        EXPECT_FALSE(engine::WavInfo::Parse(*bad));
    }
    EXPECT_FALSE(engine::WavInfo::Parse({}));
}

class AudioSourceTest : public ::testing::Test
{
protected:
    // The runtime member is built before SetUp and destroyed after TearDown, so the driver starts
    // and shuts down while the runtime is alive.
    void SetUp() override { engine::AudioDriver::Init(true); }
    void TearDown() override { engine::AudioDriver::Shutdown(); }
    engine::Runtime runtime;
};

TEST_F(AudioSourceTest, PlaysThroughTheSilentDriverAndEnds)
{
    auto clip = engine::AudioClip::FromBytes(MakeWav(44100, 4410), "tick");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.1f, 0.01f);
    EXPECT_FALSE(clip->streamed()) << "short sounds decode whole, ready to overlap";

    auto& source = engine::GameObject::Create("sfx").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.SetMute(true);
    EXPECT_TRUE(source.isPlaying()) << "muted sources keep playing";

    source.PlayOneShot(clip);
    source.PlayOneShot(clip);
    EXPECT_EQ(source.OneShotsPlaying(), 2) << "one-shots overlap";

    // The clip lasts 4410 / 44100 = 0.1 s. Waiting four times as long leaves room for a slow
    // machine, and the two one-shots must have ended as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndStopsWhenDisabled)
{
    auto clip = engine::AudioClip::FromBytes(MakeWav(44100, 441), "blip");
    ASSERT_TRUE(clip);
    auto& object = engine::GameObject::Create("music");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    // One pass lasts 441 / 44100 = 0.01 s, so after 0.1 s a sound that did not loop would have
    // ended long ago.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(source.isPlaying());
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LongSoundsStreamAlongsideOneShots)
{
    // The low rate keeps the data small while the length, 96000 / 8000 = 12 s, is enough for the
    // clip to be streamed.
    auto track = engine::AudioClip::FromBytes(MakeWav(8000, 8000 * 12), "track");
    auto other = engine::AudioClip::FromBytes(MakeWav(8000, 8000 * 11), "other track");
    auto tick = engine::AudioClip::FromBytes(MakeWav(44100, 22050), "tick");
    ASSERT_TRUE(track && other && tick);
    EXPECT_TRUE(track->streamed());
    EXPECT_NEAR(track->length(), 12.0f, 0.01f);

    auto& music = engine::GameObject::Create("music").AddComponent<engine::AudioSource>();
    music.SetClip(track);
    music.SetLoop(true);
    music.Play();
    // The half-second tick is decoded whole, so it does not compete with the track for the single
    // stream.
    music.PlayOneShot(tick);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.OneShotsPlaying(), 1) << "effects still play over a streaming track";

    music.Pause();
    EXPECT_TRUE(music.isPlaying()) << "a paused track is still the one playing";
    music.UnPause();
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    music.Play();
    EXPECT_TRUE(music.isPlaying()) << "a stopped track starts again";

    // The mixer streams one track at a time: the later one takes over and the first one ends.
    auto& second = engine::GameObject::Create("second").AddComponent<engine::AudioSource>();
    second.SetClip(other);
    second.Play();
    EXPECT_TRUE(second.isPlaying());
    EXPECT_FALSE(music.isPlaying());
    // The first source still refers to a stream that has been taken over. Its Stop must not reach
    // the stream now owned by the second source.
    music.Stop();
    EXPECT_TRUE(second.isPlaying()) << "stopping an ended handle leaves the new track alone";
}

TEST_F(AudioSourceTest, ShippedClipsDecode)
{
    // Binary mode keeps the bytes exactly as stored, with no line-end translation on any platform.
    std::ifstream in(std::string(SUDOKU_RESOURCES_DIR) + "/Audio/sound_win.wav", std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(raw.empty());
    auto clip = engine::AudioClip::FromBytes(std::as_bytes(std::span(raw)), "Audio/sound_win");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.2f);

    std::ifstream track(std::string(SUDOKU_RESOURCES_DIR) + "/Audio/music_calm_1.wav", std::ios::binary);
    std::vector<char> music((std::istreambuf_iterator<char>(track)), std::istreambuf_iterator<char>());
    auto musicClip = engine::AudioClip::FromBytes(std::as_bytes(std::span(music)), "Audio/music_calm_1");
    ASSERT_TRUE(musicClip);
    EXPECT_TRUE(musicClip->streamed());
    EXPECT_GT(musicClip->length(), 20.0f);

    // A hundred equal bytes carry no RIFF tag, so no clip may come out of them.
    std::vector<std::byte> junk(100, std::byte{7});
    EXPECT_FALSE(engine::AudioClip::FromBytes(junk, "junk"));
}

} // namespace

namespace {

// Resources are addressed by a path without extension, and the asset is named after the last part
// of that path. Load returns a general asset pointer, hence the cast; a path that matches nothing
// gives null.
TEST_F(AudioSourceTest, ClipsLoadThroughTheResourceStore)
{
    auto asset = engine::Resources::Load("Audio/sound_error", engine::AssetType::Audio);
    auto clip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "sound_error");
    EXPECT_FALSE(engine::Resources::Load("Audio/no_such_sound", engine::AssetType::Audio));
}

} // namespace
