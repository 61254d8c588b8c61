/*
 * Makes the sound components and StatisController known by name, listing for each the members a
 * template may use. State that belongs to running code, such as musicIsOn or the player's source,
 * is not listed.
 */
#include "screens/audio/RegisterAudioComponents.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "screens/audio/AudioManager.hpp"
#include "screens/audio/AudioPlayer.hpp"
#include "screens/audio/AutoAudioBtn.hpp"
#include "screens/audio/PlaySfx.hpp"
#include "screens/statistics/StatisController.hpp"

namespace game {

void RegisterAudioComponents()
{
    // Both fields must be set before the player wakes: its Awake reads the stored volume under
    // saveKey, with defalutVol as the fallback.
    fw::ComponentTypes::Register<AudioPlayer>("AudioPlayer")
        .Field("saveKey", &AudioPlayer::saveKey)
        .Field("defalutVol", &AudioPlayer::defalutVol)
        .MethodFloat("SetVol", &AudioPlayer::SetVol);
    // A MusicList filled through its field keeps Awake from reading the track file.
    fw::ComponentTypes::Register<AudioManager>("AudioManager")
        .Field("MusicPlayer", &AudioManager::MusicPlayer)
        .Field("SfxPlayer", &AudioManager::SfxPlayer)
        .Field("VoicePlayer", &AudioManager::VoicePlayer)
        .Field("MusicList", &AudioManager::MusicList)
        .Method("PlayRandomMusic", &AudioManager::PlayRandomMusic);
    fw::ComponentTypes::Register<AutoAudioBtn>("AutoAudioBtn").Field("AudioClipPath", &AutoAudioBtn::AudioClipPath);
    fw::ComponentTypes::Register<PlaySfx>("PlaySfx").Field("clip", &PlaySfx::clip);
    fw::ComponentTypes::Register<StatisController>("StatisController").Field("waitMinute", &StatisController::waitMinute);
}

} // namespace game
