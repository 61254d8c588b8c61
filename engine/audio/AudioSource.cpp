/*
 * Plays one main voice and a list of overlapping one-shots through the current audio driver,
 * keeping the handle of each. Volume and mute reach both kinds through the same scaling, and
 * disabling or destroying the source stops them all.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioDriver.hpp"

#include <algorithm>

namespace engine {

// A copy takes the settings but no voices, so it starts silent and cannot stop the original's
// sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other), playOnAwake(other.playOnAwake), clip_(other.clip_), volume_(other.volume_),
      loop_(other.loop_), mute_(other.mute_)
{
}

void AudioSource::Awake()
{
    if (playOnAwake && clip_) {
        Play();
    }
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    auto& driver = AudioDriver::Current();
    driver.SetVolume(voice_, Effective(1.0f));
    for (const auto& shot : oneShots_) {
        driver.SetVolume(shot.voice, Effective(shot.scale));
    }
}

void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    // Sending the unchanged volume again pushes the new mute state to the voices; volume_ itself
    // survives for unmuting.
    SetVolume(volume_);
}

void AudioSource::Play()
{
    Stop();
    if (!clip_) {
        return;
    }
    // A second reference beside clip_, so that SetClip during playback cannot free the data the
    // voice is using.
    playing_ = clip_;
    voice_ = AudioDriver::Current().Play(clip_->DriverData(), loop_, Effective(1.0f));
}

void AudioSource::Stop()
{
    if (voice_ >= 0) {
        AudioDriver::Current().Stop(voice_);
    }
    voice_ = -1;
    playing_.reset();
}

void AudioSource::Pause() { AudioDriver::Current().Pause(voice_, true); }

void AudioSource::UnPause() { AudioDriver::Current().Pause(voice_, false); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    if (!clip) {
        return;
    }
    // Drops ended one-shots first, so the list does not grow with every shot and their clips can
    // be released.
    ForgetFinished();
    int voice = AudioDriver::Current().Play(clip->DriverData(), false, Effective(volumeScale));
    if (voice >= 0) {
        oneShots_.push_back({voice, volumeScale, clip});
    }
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && AudioDriver::Current().IsPlaying(voice_); }

int AudioSource::OneShotsPlaying() const
{
    auto& driver = AudioDriver::Current();
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return driver.IsPlaying(s.voice); }));
}

void AudioSource::ForgetFinished()
{
    auto& driver = AudioDriver::Current();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !driver.IsPlaying(s.voice); });
}

void AudioSource::OnDisable()
{
    Stop();
    auto& driver = AudioDriver::Current();
    for (const auto& shot : oneShots_) {
        if (driver.IsPlaying(shot.voice)) {
            driver.Stop(shot.voice);
        }
    }
    oneShots_.clear();
}

void AudioSource::OnDestroy() { OnDisable(); }

} // namespace engine
