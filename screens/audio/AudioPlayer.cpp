#include "screens/audio/AudioPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/resources/UResources.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

#include <exception>

namespace game {

void AudioPlayer::Awake()
{
    // A player made in code may come without a source; it needs one to be heard at all.
    _source = &gameObject().GetOrAddComponent<engine::AudioSource>();
    _vol = engine::Prefs::Current().GetFloat(saveKey, defalutVol);
    _source->SetVolume(_vol);
}

void AudioPlayer::RemapReferences(const engine::CloneMap& map) {
    fw::ComponentTypes::RemapFields(*this, map);
    // The source is the player's own, taken in Awake rather than set by the template.
    _source = map.Map(_source);
}

void AudioPlayer::SetVol(float value)
{
    _vol = value;
    if (auto* source = _source.Get()) {
        source->SetVolume(_vol);
    }
    engine::Prefs::Current().SetFloat(saveKey, _vol);
}

void AudioPlayer::Play(const std::string& clipPath)
{
    std::shared_ptr<engine::AudioClip> clip;
    try {
        clip = fw::UResources::Load<engine::AudioClip>(clipPath);
    } catch (const std::exception& e) {
        engine::Log::Warning("AudioPlayer: " + clipPath + " is not a sound: " + e.what());
        return;
    }
    if (!clip) {
        engine::Log::Warning("AudioPlayer: no sound at " + clipPath);
        return;
    }
    Play(clip);
}

void AudioPlayer::Play(const std::shared_ptr<engine::AudioClip>& clip)
{
    engine::AudioSource* source = _source.Get();
    if (!clip || _vol <= 0.0f || !source) {
        return;
    }
    if (source->loop()) {
        source->Stop();
        source->SetClip(clip);
        source->Play();
    } else {
        source->PlayOneShot(clip);
    }
}

} // namespace game
