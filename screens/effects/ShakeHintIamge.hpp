#pragma once

#include "engine/anim/Animation.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

#include <memory>

namespace game {

/// Draws attention after ten seconds without a key or a touch, and again after every further
/// ten idle seconds.
class ShakeHintIamge : public engine::Cloneable<ShakeHintIamge, engine::Behaviour>
{
public:
    static constexpr float IdleSeconds = 10;

    float startTime = 0;
    float durationTime = 0;
    engine::Handle<engine::Animation> animation;
    std::shared_ptr<const engine::AnimationClip> clip;
    /// Game time of the last input (or of the last hint).
    float lastTime = 0;

    void Start() override;
    /// Watches input: every frame that runs sees it (input wakes an idle loop).
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Watch();
};

} // namespace game
