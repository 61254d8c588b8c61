#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Behaviour.hpp"

#include <memory>
#include <vector>

namespace engine {

/// Plays clips on the audio driver: one main voice (Play, loop) and any number
/// of overlapping one-shots. Volume and mute apply to all of them.
class AudioSource : public Cloneable<AudioSource, Behaviour>
{
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// The main voice is playing (one-shots do not count, as in the engines we follow).
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] int OneShotsPlaying() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot
    {
        int voice;
        float scale;
        std::shared_ptr<AudioClip> clip; // kept alive while it plays
    };
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ForgetFinished();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    int voice_ = -1;
    std::shared_ptr<AudioClip> playing_;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
