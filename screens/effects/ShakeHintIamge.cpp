#include "screens/effects/ShakeHintIamge.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "screens/effects/Shake.hpp"

namespace game {

void ShakeHintIamge::Start()
{
    if (!animation) {
        animation = &gameObject().GetOrAddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
    }
    animation->SetClip(clip ? clip : Shake::WobbleClip());
    StartRoutine(Watch());
}

void ShakeHintIamge::Update()
{
    if (engine::Runtime::Current().InputState().AnyKey()) {
        lastTime = engine::Time::time();
    }
}

// Sleeps until the idle stretch could be over instead of looking every frame, so an idle game
// screen can sleep; input in between moves lastTime and the wait starts again.
engine::Routine ShakeHintIamge::Watch()
{
    co_await engine::WaitSeconds(startTime);
    for (;;) {
        const float now = engine::Time::time();
        if (engine::Runtime::Current().InputState().AnyKey()) {
            lastTime = now;
        }
        const float left = IdleSeconds - (now - lastTime);
        if (left <= 0) {
            if (engine::Animation* player = animation.Get()) {
                player->Play();
            }
            lastTime = now;
            continue;
        }
        co_await engine::WaitSeconds(left);
    }
}

void ShakeHintIamge::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
