/*
 * Replays an animation clip on a timer. A coroutine fetches the player, gives it the chosen clip,
 * waits out the start delay and then alternates between playing and waiting. The clip is handed
 * over once per run of the coroutine, so a later change of the field has no effect on a loop
 * already going.
 */
#include "screens/effects/Shake.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

namespace game {

std::shared_ptr<const engine::AnimationClip> Shake::WobbleClip()
{
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("wobble");
        // The keys swing to 8 at 0.08 s, to -8 at 0.18 s and, ever smaller, back to 0 at 0.5 s, so
        // the object ends unrotated.
        c->SetCurve("", engine::AnimatedProperty::Rotation,
                    engine::AnimationCurve{{0.0f, 0.0f}, {0.08f, 8.0f}, {0.18f, -8.0f}, {0.28f, 5.0f},
                                           {0.38f, -3.0f}, {0.5f, 0.0f}});
        return std::shared_ptr<const engine::AnimationClip>(c);
    }();
    return clip;
}

engine::Animation* Shake::Player()
{
    // Only a player fetched here has automatic play switched off; one assigned beforehand keeps
    // its own setting.
    if (!animation) {
        animation = &gameObject().GetOrAddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
    }
    return animation.Get();
}

engine::Routine Shake::Loop()
{
    if (engine::Animation* player = Player()) {
        player->SetClip(clip ? clip : WobbleClip());
    }
    co_await engine::WaitSeconds(startTime);
    for (;;) {
        if (engine::Animation* player = animation.Get()) {
            player->Play();
        }
        // A zero interval would spin within one frame.
        if (durationTime > 0) {
            co_await engine::WaitSeconds(durationTime);
        } else {
            co_await engine::NextFrame();
        }
    }
}

void Shake::Start()
{
    StartRoutine(Loop());
}

void Shake::OnEnable()
{
    // A wobble cut off midway may leave the object tilted, so the rotation is cleared before the
    // new loop.
    engine::RectTransform::Of(gameObject()).SetLocalRotation(0);
    StartRoutine(Loop());
}

void Shake::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

} // namespace game
