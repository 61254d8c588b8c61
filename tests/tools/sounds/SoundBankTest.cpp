/*
 * Checks the game's audio in two forms: the WAV files stored in the resources and the clips the
 * generator makes in memory. Stored files are loaded, measured once into a small set of
 * statistics, and judged by shared limits plus limits for effects or for music. The effect names
 * are a fixed set and the music names come from the JSON playlist; together they must match the
 * WAV files on disk exactly. The generator test holds its clips to the same effect names and
 * target peak level.
 */
#include "tools/sounds/SoundBank.hpp"

#include "tools/sounds/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using tools::SoundBank;

const fs::path kAudioDir = fs::path(SUDOKU_RESOURCES_DIR) / "Audio";

// The clips the game plays by name.
const std::set<std::string> kEffects = {"button",           "sound_button",      "sound_win",
                                        "sound_magic_wind", "sound_hint",        "sound_edit_value",
                                        "sound_edit_note",  "sound_error",       "sound_pencil_on",
                                        "sound_pencil_off", "sound_dc_continue", "sound_dc_unlock_cup"};

// Names in MusicList.json, read plainly: the list is a flat array of strings.
std::vector<std::string> MusicList()
{
    std::ifstream in(kAudioDir / "MusicList.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    std::vector<std::string> names;
    auto open = json.find('[');
    auto close = json.find(']');
    if (json.find("\"music\"") == std::string::npos || open == std::string::npos ||
        close == std::string::npos) {
        return names;
    }
    // Each pass starts on an opening quote and finds the closing one, then moves there so that the
    // loop step lands on the next opening quote. Names therefore must not contain quotes or square
    // brackets.
    for (auto at = json.find('"', open); at != std::string::npos && at < close; at = json.find('"', at + 1)) {
        auto end = json.find('"', at + 1);
        names.push_back(json.substr(at + 1, end - at - 1));
        at = end;
    }
    return names;
}

struct Stats
{
    double seconds = 0;
    double peakDb = -200;
    double rms = 0;
    double mean = 0;
    double first = 0;
    double last = 0;
    double maxStep = 0;
};

// Scales 16-bit samples to the range -1 to 1 and gathers the figures in one pass. The length is
// samples divided by rate, which is right only for one channel; ExpectCommonShape checks that. An
// empty clip keeps the defaults.
Stats Measure(const tools::WavData& wav)
{
    Stats stats;
    const auto& s = wav.samples;
    stats.seconds = static_cast<double>(s.size()) / wav.sampleRate;
    double peak = 0, sum = 0, squares = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double x = s[i] / 32768.0;
        peak = std::max(peak, std::abs(x));
        sum += x;
        squares += x * x;
        if (i > 0) {
            // The largest jump between neighbouring samples; the music test uses it as the
            // yardstick for the jump at the loop point.
            stats.maxStep = std::max(stats.maxStep, std::abs(x - s[i - 1] / 32768.0));
        }
    }
    if (!s.empty()) {
        // The floor of 1e-10 avoids the logarithm of zero: pure silence gives 20 * log10(1e-10) =
        // -200 dB, the same as the default.
        stats.peakDb = 20 * std::log10(std::max(peak, 1e-10));
        stats.rms = std::sqrt(squares / static_cast<double>(s.size()));
        stats.mean = sum / static_cast<double>(s.size());
        stats.first = s.front() / 32768.0;
        stats.last = s.back() / 32768.0;
    }
    return stats;
}

tools::WavData Load(const std::string& name)
{
    // A failed read is recorded but does not stop the test. The caller then goes on with a default
    // WavData; a fatal ASSERT cannot be used in a function that returns a value.
    std::string error;
    auto wav = tools::WavFile::Read((kAudioDir / (name + ".wav")).string(), error);
    EXPECT_TRUE(wav) << name << ": " << error;
    return wav.value_or(tools::WavData{});
}

void ExpectCommonShape(const tools::WavData& wav, const Stats& stats)
{
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_TRUE(wav.sampleRate == 44100 || wav.sampleRate == 22050) << wav.sampleRate;
    EXPECT_NEAR(stats.peakDb, SoundBank::kPeakDb, 0.2);
    // An RMS of 0.03 is about -30.5 dB relative to full scale.
    EXPECT_GT(stats.rms, 0.03) << "too quiet to hear";
    EXPECT_LT(std::abs(stats.mean), 0.003) << "DC offset";
}

TEST(SoundBankTest, EveryCommittedFileIsAKnownClip)
{
    auto music = MusicList();
    std::set<std::string> expected = kEffects;
    for (const auto& entry : music) {
        ASSERT_TRUE(entry.starts_with("Audio/")) << entry;
        // Drops the six characters of "Audio/", so that playlist entries compare with bare file
        // stems.
        expected.insert(entry.substr(6));
    }
    std::set<std::string> found;
    for (const auto& file : fs::directory_iterator(kAudioDir)) {
        if (file.path().extension() == ".wav") {
            found.insert(file.path().stem().string());
        }
    }
    // Set equality works both ways: a listed clip without a file fails, and so does a WAV file
    // that no list names.
    EXPECT_EQ(found, expected);
}

TEST(SoundBankTest, EffectsAreShortSoftAndClickFree)
{
    for (const auto& name : kEffects) {
        SCOPED_TRACE(name);
        auto wav = Load(name);
        Stats stats = Measure(wav);
        ExpectCommonShape(wav, stats);
        EXPECT_GT(stats.seconds, 0.03);
        EXPECT_LT(stats.seconds, 2.5);
        // Faded in and out: no jump from or to silence.
        EXPECT_LT(std::abs(stats.first), 0.005);
        // As with the first sample, 0.005 of full scale allows a value of at most 163 out of
        // 32768.
        EXPECT_LT(std::abs(stats.last), 0.005);
    }
}

TEST(SoundBankTest, MusicListPlaysSeamlessTracks)
{
    auto music = MusicList();
    // Also keeps the loop below from passing without checking anything when the playlist could not
    // be read and the list is empty.
    ASSERT_GE(music.size(), 2u);
    ASSERT_LE(music.size(), 3u);
    for (const auto& entry : music) {
        SCOPED_TRACE(entry);
        auto wav = Load(entry.substr(6));
        Stats stats = Measure(wav);
        ExpectCommonShape(wav, stats);
        EXPECT_GE(stats.seconds, 20.0);
        EXPECT_LE(stats.seconds, 90.0);
        // Not faded: the loop point is as smooth as any other sample step.
        EXPECT_LE(std::abs(stats.first - stats.last), stats.maxStep);
        EXPECT_GT(std::abs(stats.first) + std::abs(stats.last), 0.0) << "a silent seam means a fade";
    }
}

// The generator itself: every effect comes out at the promised level and
// within the bounds above, so a re-run cannot commit a broken clip.
TEST(SoundBankTest, GeneratedEffectsMeetTheBounds)
{
    auto effects = SoundBank::Effects();
    std::set<std::string> names;
    for (const auto& clip : effects) {
        SCOPED_TRACE(clip.name);
        names.insert(clip.name);
        const auto& samples = clip.signal.Samples();
        float peak = 0;
        for (float x : samples) {
            peak = std::max(peak, std::abs(x));
        }
        // Measured on the float samples, before any 16-bit rounding. A silent clip would give
        // minus infinity here and fail.
        EXPECT_NEAR(20 * std::log10(peak), SoundBank::kPeakDb, 0.01);
        EXPECT_EQ(clip.signal.SampleRate(), SoundBank::kEffectRate);
        EXPECT_LT(clip.signal.Seconds(), 2.5);
        EXPECT_FALSE(clip.signal.Looping());
    }
    EXPECT_EQ(names, kEffects);
}

} // namespace
