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

engine::Routine ShakeHintIamge::Watch()
{
    co_await engine::WaitSeconds(startTime);
    for (;;) {
        const float now = engine::Time::time();
        if (engine::Runtime::Current().InputState().AnyKey()) {
            lastTime = now;
        }
        if (now - lastTime >= IdleSeconds) {
            if (engine::Animation* player = animation.Get()) {
                player->Play();
            }
            lastTime = now;
        }
        co_await engine::NextFrame();
    }
}

void ShakeHintIamge::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
