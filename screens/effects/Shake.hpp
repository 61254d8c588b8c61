#pragma once

#include "engine/anim/Animation.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

#include <memory>

namespace game {

/// Plays a short animation after `startTime` seconds and then every `durationTime` seconds,
/// for as long as it is on (game time).
class Shake : public engine::Cloneable<Shake, engine::Behaviour>
{
public:
    float startTime = 0;
    float durationTime = 2;
    /// The player; the object's own (added when missing) if unset.
    engine::Handle<engine::Animation> animation;
    /// The clip; a small wobble of the object if unset.
    std::shared_ptr<const engine::AnimationClip> clip;

    /// A rotation wobble of the animated object itself, half a second long.
    [[nodiscard]] static std::shared_ptr<const engine::AnimationClip> WobbleClip();

    void Start() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Loop();
    engine::Animation* Player();
};

} // namespace game
