#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Behaviour.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Plays keyframe clips on its object, one at a time, in the frame's animation phase
/// (after tweens, so a playing clip wins over a tween of the same property).
///
/// Clips are added under names; the default clip (`clip`) plays when the component is
/// enabled if `playAutomatically` is on (or at its first Start, for clips added in code
/// right after the component). Play runs on scaled game time unless
/// SetUnscaledTime(true). Disabling the component or its object stops playback and
/// leaves the properties as they are.
class Animation : public Cloneable<Animation, Behaviour>
{
public:
    Animation() = default;
    ~Animation() override;

    /// Adds `clip` under `name` (replacing a clip of that name). The first clip added
    /// becomes the default when there is none.
    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
    void RemoveClip(const std::string& name);
    [[nodiscard]] std::shared_ptr<const AnimationClip> GetClip(const std::string& name) const;
    [[nodiscard]] int GetClipCount() const { return static_cast<int>(clips_.size()); }

    /// The default clip.
    [[nodiscard]] const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AnimationClip> clip) { clip_ = std::move(clip); }
    [[nodiscard]] bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool value) { playAutomatically_ = value; }
    /// Overrides the clips' own wrap mode when set.
    void SetWrapMode(std::optional<WrapMode> mode) { wrapMode_ = mode; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    /// Plays the default clip from its start; false when there is none.
    bool Play();
    /// Plays the named clip from its start (stopping any other); false when unknown.
    bool Play(const std::string& name);
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing_ != nullptr; }
    [[nodiscard]] bool IsPlaying(const std::string& name) const;
    /// Seconds into the playing clip (0 when stopped).
    [[nodiscard]] float time() const { return time_; }
    /// Applies the playing clip at its current time at once.
    void Sample();

    /// Advances the playing clip; the animation system calls it once a frame.
    void Advance(float scaledSeconds, float unscaledSeconds);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    /// A copy (Instantiate) has the clips and settings, not the playback.
    Animation(const Animation& other);
    Animation& operator=(const Animation&) = delete;

private:
    struct Named
    {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };

    bool Start(const std::shared_ptr<const AnimationClip>& clip, const std::string& name);
    void Register();

    std::vector<Named> clips_;
    std::shared_ptr<const AnimationClip> clip_;
    bool playAutomatically_ = true;
    std::optional<WrapMode> wrapMode_;
    bool unscaled_ = false;

    std::shared_ptr<const AnimationClip> playing_;
    std::string playingName_;
    float time_ = 0;
};

} // namespace engine
