#pragma once

#include "engine/core/Handle.hpp"
#include "framework/ui/stack/Singleton.hpp"
#include "screens/audio/AudioPlayer.hpp"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

/// The game's sound: a music player (looping), a sound effects player and a voice player,
/// each with its own stored volume, and the list of music tracks.
class AudioManager : public engine::Cloneable<AudioManager, fw::Singleton<AudioManager>>
{
public:
    /// Where the music list lives: {"music": ["Audio/…", …]}.
    static constexpr const char* MusicListPath = "Audio/MusicList";
    /// The players' store keys in the object tree that Create builds.
    static constexpr const char* MusicVolKey = "MusicVol";
    static constexpr const char* SfxVolKey = "SfxVol";
    static constexpr const char* VoiceVolKey = "VoiceVol";

    engine::Handle<AudioPlayer> MusicPlayer;
    engine::Handle<AudioPlayer> SfxPlayer;
    engine::Handle<AudioPlayer> VoicePlayer;
    /// Music clip paths; read from MusicListPath when the layout gives none.
    std::vector<std::string> MusicList;
    bool musicIsOn = false;

    /// Builds "AudioManager" with the children "Music", "Sfx" and "Voice" (each an audio
    /// source and a player with its own key) under `parent` (null: a root of the active scene).
    static AudioManager& Create(engine::GameObject* parent = nullptr);

    /// The music player plays a track drawn uniformly from MusicList.
    void PlayRandomMusic();
    /// Silences the music for a video (stored), remembering whether it was fully on.
    void VideoPlayStart();
    /// Brings the music back after a video when it was on before.
    void VideoPlayCancel();

    /// Plays an effect on the registered manager's effects player; nothing without one.
    static void PlayEffect(const std::string& clipPath);
    /// Mutes or unmutes the music source (adverts); the stored volume stays.
    static void MuteMusic(bool mute);
    /// Routes the board's sound requests (play/PlayHooks) to the registered manager.

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void LoadMusicList();
};

} // namespace game
