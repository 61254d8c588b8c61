/*
 * Binds the sound components and StatisController to string names, together with the fields and
 * methods that can be reached by name. Each chain registers one component type and then adds
 * members to it, so the strings must stay in step with whatever refers to them.
 */
#include "screens/AudioTypes.hpp"

#include "framework/ui/ComponentTypes.hpp"
#include "screens/AudioManager.hpp"
#include "screens/AudioPlayer.hpp"
#include "screens/AutoAudioBtn.hpp"
#include "screens/PlaySfx.hpp"
#include "screens/StatisController.hpp"

namespace game {

void RegisterAudioTypes()
{
    // SetVol goes through MethodFloat because it takes a float; PlayRandomMusic below takes no
    // argument and uses Method.
    fw::ComponentTypes::Register<AudioPlayer>("AudioPlayer")
        .Field("saveKey", &AudioPlayer::saveKey)
        .Field("defalutVol", &AudioPlayer::defalutVol)
        .MethodFloat("SetVol", &AudioPlayer::SetVol);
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
