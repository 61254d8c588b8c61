/*
 * Exercises the audio manager from creation to destruction: its three players, random music,
 * muting through the play hooks, the pause around a video, and a damaged music list. Tests that
 * need a particular volume write it to Prefs before calling Create, so that the new players start
 * from it. Results are then read from the manager, from the music source behind the static Ins, or
 * back from Prefs. Playback and volume are checked separately, because muting, a zero volume and a
 * stopped source are three different states.
 */
#include "screens/audio/AudioManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "play/PlayHooks.hpp"
#include "screens/GameHooks.hpp"
#include "tests/screens/AudioFixture.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

namespace {

using game::AudioManager;

class AudioManagerTest : public tests::AudioFixture
{
protected:
    // Looks the source up through Ins at each call, so it follows a recreated manager. Ins and
    // MusicPlayer are dereferenced unchecked: call it only while a manager exists.
    static engine::AudioSource& MusicSource() { return *AudioManager::Ins->MusicPlayer->Source(); }
};

TEST_F(AudioManagerTest, BuildsThreePlayersWithTheirOwnKeysAndTheMusicList)
{
    // Only the effects volume is stored, so SfxPlayer's zero below comes from Prefs while
    // MusicPlayer's zero is its default.
    engine::Prefs::Current().SetFloat(AudioManager::SfxVolKey, 0.0f);
    auto& manager = AudioManager::Create();
    EXPECT_EQ(AudioManager::Ins, &manager);
    // Stops the test here if a player is absent, since the lines below dereference all three.
    ASSERT_TRUE(manager.MusicPlayer && manager.SfxPlayer && manager.VoicePlayer);
    EXPECT_EQ(manager.MusicPlayer->saveKey, "MusicVol");
    EXPECT_EQ(manager.SfxPlayer->saveKey, "SfxVol");
    EXPECT_EQ(manager.VoicePlayer->saveKey, "VoiceVol");
    EXPECT_TRUE(manager.MusicPlayer->Source()->loop());
    EXPECT_FALSE(manager.SfxPlayer->Source()->loop());
    EXPECT_FLOAT_EQ(manager.SfxPlayer->Vol(), 0.0f);
    // Music is off until the player switches it on: the menu scene's start plays nothing.
    EXPECT_FLOAT_EQ(manager.MusicPlayer->Vol(), 0.0f);
    manager.PlayRandomMusic();
    EXPECT_FALSE(MusicSource().isPlaying());
    EXPECT_EQ(manager.MusicList,
        (std::vector<std::string>{"Audio/music_calm_1", "Audio/music_calm_2", "Audio/music_calm_3"}));

    engine::GameObject::Destroy(&manager.gameObject());
    // Destroy is deferred, so a frame has to run before Ins is cleared.
    Frames(1);
    EXPECT_EQ(AudioManager::Ins, nullptr);
}

TEST_F(AudioManagerTest, RandomMusicComesFromTheList)
{
    engine::Prefs::Current().SetFloat(AudioManager::MusicVolKey, 1.0f); // switched on in the settings
    auto& manager = AudioManager::Create();
    std::set<std::string> heard;
    // With uniform, independent draws, all twelve would match with a chance of 3 * (1/3)^12, about
    // 6 in a million.
    for (int i = 0; i < 12; ++i) {
        manager.PlayRandomMusic();
        ASSERT_TRUE(MusicSource().clip());
        // A clip's name carries no folder, so "music_calm_1" needs the prefix to match its entry
        // in MusicList.
        heard.insert("Audio/" + MusicSource().clip()->Name());
        EXPECT_TRUE(MusicSource().isPlaying());
    }
    for (const auto& track : heard) {
        EXPECT_NE(std::find(manager.MusicList.begin(), manager.MusicList.end(), track), manager.MusicList.end());
    }
    EXPECT_GT(heard.size(), 1u) << "twelve draws from three tracks all gave one";
}

TEST_F(AudioManagerTest, MutingForAnAdvertKeepsTheStoredVolume)
{
    engine::Prefs::Current().SetFloat(AudioManager::MusicVolKey, 1.0f); // switched on in the settings
    auto& manager = AudioManager::Create();
    manager.PlayRandomMusic();
    game::PlayHooks::Install(std::make_unique<game::GameHooks>());
    game::PlayHooks::MusicMute(true);
    // Mute is a flag of its own: the source keeps playing and the volume stays 1, so unmuting has
    // nothing to restore.
    EXPECT_TRUE(MusicSource().mute());
    EXPECT_TRUE(MusicSource().isPlaying());
    EXPECT_FLOAT_EQ(manager.MusicPlayer->Vol(), 1.0f);
    // The fallback of -1 is no valid volume, so a missing key fails the check too.
    EXPECT_FLOAT_EQ(engine::Prefs::Current().GetFloat(AudioManager::MusicVolKey, -1.0f), 1.0f);
    game::PlayHooks::MusicMute(false);
    EXPECT_FALSE(MusicSource().mute());

    game::PlayHooks::Sound("Audio/sound_hint");
    EXPECT_EQ(manager.SfxPlayer->Source()->OneShotsPlaying(), 1);
}

TEST_F(AudioManagerTest, VideoSilencesFullMusicAndBringsItBack)
{
    engine::Prefs::Current().SetFloat(AudioManager::MusicVolKey, 1.0f); // switched on in the settings
    auto& manager = AudioManager::Create();
    // Unlike muting, this writes 0 to Prefs. musicIsOn remembers that the volume was full, which
    // lets VideoPlayCancel put 1 back.
    manager.VideoPlayStart();
    EXPECT_TRUE(manager.musicIsOn);
    EXPECT_FLOAT_EQ(engine::Prefs::Current().GetFloat(AudioManager::MusicVolKey, -1.0f), 0.0f);
    manager.VideoPlayCancel();
    EXPECT_FLOAT_EQ(engine::Prefs::Current().GetFloat(AudioManager::MusicVolKey, -1.0f), 1.0f);
    EXPECT_TRUE(MusicSource().isPlaying());

    // Music the player had turned down stays as it was.
    MusicSource().Stop();
    // Half volume does not count as on, so neither video call touches it. The source was stopped
    // first, or the music from the round above would still be playing at the last check.
    manager.MusicPlayer->SetVol(0.5f);
    manager.VideoPlayStart();
    EXPECT_FALSE(manager.musicIsOn);
    manager.VideoPlayCancel();
    EXPECT_FLOAT_EQ(manager.MusicPlayer->Vol(), 0.5f);
    EXPECT_FALSE(MusicSource().isPlaying());
}

TEST_F(AudioManagerTest, DamagedMusicListLeavesTheGameSilentButRunning)
{
    tests::ExpectLogError claim1("AudioManager: cannot read Audio/MusicList");
    tests::ExpectLogError claim2("AudioManager: Audio/MusicList has no \"music\" list");
    const auto resources = data / "resources";
    std::filesystem::create_directories(resources / "Audio");
    UseResources(resources);
    // The three texts are an array cut short, a bare array with no object around it, and a "music"
    // entry that is a number.
    for (const std::string text : {"{\"music\": [\"Audio/a\",", "[\"Audio/a\"]", "{\"music\": 3}"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Create reads it.
        std::ofstream(resources / "Audio" / "MusicList.json", std::ios::binary) << text;
        // A fresh capture for each text keeps an earlier error from satisfying this turn's check.
        engine::LogCapture log;
        auto& manager = AudioManager::Create();
        EXPECT_TRUE(manager.MusicList.empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MusicList"));
        manager.PlayRandomMusic();
        EXPECT_FALSE(MusicSource().isPlaying());
        // Removes the manager at once, without a frame, so the next turn's Create starts with
        // none.
        engine::GameObject::DestroyImmediate(&manager.gameObject());
    }
}

} // namespace
