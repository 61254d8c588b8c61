/*
 * Tests a single audio player without the manager: a key names its stored volume, and an audio
 * source on the same object does the playing. Effects are counted as one-shots that may overlap,
 * while music is followed through the source's main clip. Volumes are checked in the player, in
 * the source and in Prefs, since SetVol has to keep all three in step. Clips that cannot be played
 * must leave a warning and start nothing.
 */
#include "screens/audio/AudioPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "tests/screens/AudioFixture.hpp"

namespace {

using game::AudioPlayer;

class AudioPlayerTest : public tests::AudioFixture
{
protected:
    /// A player on its own object, set up before it wakes (as a layout does).
    AudioPlayer& MakePlayer(const std::string& key, bool loop, float defaultVol = 1.0f)
    {
        auto& object = engine::GameObject::Create(key);
        // Kept inactive while the parts are added, so that the player wakes with its source, loop
        // flag, key and default already in place.
        object.SetActive(false);
        object.AddComponent<engine::AudioSource>().SetLoop(loop);
        auto& player = object.AddComponent<AudioPlayer>(key, defaultVol);
        object.SetActive(true);
        return player;
    }
    // Gives null when nothing loads or when the asset is not an audio clip, which the caller must
    // check.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& path)
    {
        return std::dynamic_pointer_cast<engine::AudioClip>(engine::Resources::Load(path, engine::AssetType::Audio));
    }
};

TEST_F(AudioPlayerTest, StoredVolumeZeroPlaysNothingUntilTurnedUp)
{
    engine::Prefs::Current().SetFloat("SfxVol", 0.0f);
    auto& sfx = MakePlayer("SfxVol", false);
    EXPECT_FLOAT_EQ(sfx.Vol(), 0.0f);
    EXPECT_FLOAT_EQ(sfx.Source()->volume(), 0.0f);
    sfx.Play("Audio/sound_win");
    // At volume zero no voice is started at all, rather than a silent one that would still be
    // counted.
    EXPECT_EQ(sfx.Source()->OneShotsPlaying(), 0);

    sfx.SetVol(1.0f);
    EXPECT_FLOAT_EQ(engine::Prefs::Current().GetFloat("SfxVol", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(sfx.Source()->volume(), 1.0f);
    sfx.Play("Audio/sound_win");
    EXPECT_EQ(sfx.Source()->OneShotsPlaying(), 1);
}

TEST_F(AudioPlayerTest, EachPlayerKeepsItsOwnVolume)
{
    auto& music = MakePlayer("MusicVol", true);
    auto& sfx = MakePlayer("SfxVol", false, 0.8f);
    EXPECT_FLOAT_EQ(music.Vol(), 1.0f);
    EXPECT_FLOAT_EQ(sfx.Vol(), 0.8f) << "nothing stored yet: the player's default";
    music.SetVol(0.25f);
    sfx.SetVol(0.5f);

    // The next run reads them back, each under its own key; the shared default key is untouched.
    auto& musicAgain = MakePlayer("MusicVol", true);
    // This player's default is 1.0, so reading 0.5 shows that the stored value wins over the
    // default.
    auto& sfxAgain = MakePlayer("SfxVol", false);
    EXPECT_FLOAT_EQ(musicAgain.Vol(), 0.25f);
    EXPECT_FLOAT_EQ(musicAgain.Source()->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sfxAgain.Vol(), 0.5f);
    // "Vol" would appear here if a player saved under a common key instead of its own.
    EXPECT_FALSE(engine::Prefs::Current().HasKey("Vol"));
}

TEST_F(AudioPlayerTest, EffectsOverlapAndMusicSwitchesClips)
{
    auto& sfx = MakePlayer("SfxVol", false);
    sfx.Play("Audio/sound_win");
    sfx.Play("Audio/sound_hint");
    sfx.Play("Audio/sound_magic_wind");
    EXPECT_EQ(sfx.Source()->OneShotsPlaying(), 3);
    EXPECT_FALSE(sfx.Source()->isPlaying()) << "effects never take the main voice";

    // On the looping source a second Play replaces the main clip instead of adding a voice, so two
    // tracks never sound together.
    auto& music = MakePlayer("MusicVol", true);
    music.Play("Audio/music_calm_1");
    ASSERT_TRUE(music.Source()->clip());
    EXPECT_EQ(music.Source()->clip()->Name(), "music_calm_1");
    music.Play("Audio/music_calm_2");
    EXPECT_EQ(music.Source()->clip()->Name(), "music_calm_2");
    EXPECT_TRUE(music.Source()->isPlaying());
    EXPECT_EQ(music.Source()->OneShotsPlaying(), 0);
}

TEST_F(AudioPlayerTest, MissingOrBrokenClipsAreLoggedAndSkipped)
{
    // With nothing stored the volume is the default 1.0, so the zero count below is due to the
    // clips and not to a silent player.
    auto& sfx = MakePlayer("SfxVol", false);
    engine::LogCapture log;
    sfx.Play("Audio/no_such_sound");
    sfx.Play("Audio/MusicList"); // a text, not a sound
    // An empty pointer goes through the overload that takes a clip, and must be skipped as well.
    sfx.Play(std::shared_ptr<engine::AudioClip>{});
    EXPECT_EQ(sfx.Source()->OneShotsPlaying(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Audio/no_such_sound"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Audio/MusicList"));
}

TEST_F(AudioPlayerTest, EveryNamedClipLoads)
{
    for (const char* path : {"Audio/button", "Audio/sound_button", "Audio/sound_win", "Audio/sound_magic_wind",
                             "Audio/sound_hint", "Audio/sound_edit_value", "Audio/sound_edit_note", "Audio/sound_error",
                             "Audio/sound_pencil_on", "Audio/sound_pencil_off", "Audio/sound_dc_continue",
                             "Audio/sound_dc_unlock_cup"}) {
        SCOPED_TRACE(path);
        auto clip = Clip(path);
        ASSERT_TRUE(clip);
        // A clip can load and still hold next to no sound, so its length is checked too.
        EXPECT_GT(clip->length(), 0.05f);
    }
}

} // namespace
