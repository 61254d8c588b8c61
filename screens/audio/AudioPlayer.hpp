#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"

#include <memory>
#include <string>

namespace game {

/// Plays clips on the audio source of its object at a volume kept in the plain preferences
/// under `saveKey`. A looping source (music) switches clips; any other overlaps one-shots.
class AudioPlayer : public engine::Cloneable<AudioPlayer, engine::Behaviour>
{
public:
    AudioPlayer() = default;
    explicit AudioPlayer(std::string key, float defaultVolume = 1.0f)
        : saveKey(std::move(key)), defalutVol(defaultVolume)
    {
    }

    /// Give each player its own; two left at "Vol" share one stored volume.
    std::string saveKey = "Vol";
    float defalutVol = 1.0f;

    [[nodiscard]] float Vol() const { return _vol; }
    /// Applies the volume to the source and stores it at once.
    void SetVol(float value);
    /// The source it plays on (null before it woke or once the source is gone).
    [[nodiscard]] engine::AudioSource* Source() const { return _source.Get(); }

    /// Loads the clip by resource path (patch folder first); a missing clip is logged.
    void Play(const std::string& clipPath);
    /// Nothing for a null clip or a volume of 0 or less.
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float _vol = 1.0f;
    engine::Handle<engine::AudioSource> _source;
};

} // namespace game
