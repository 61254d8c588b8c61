/*
 * Tells whether a behaviour may run, switches it on and off, and hands its routines to the current
 * Runtime. SetEnabled fires the enable callbacks itself only for an awoken behaviour on an active
 * object in a scene; otherwise it just records the flag.
 */
#include "engine/core/Behaviour.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Behaviour::~Behaviour() = default;

bool Behaviour::IsActiveAndEnabled() const
{
    if (!enabled_ || IsDestroyPending() || !Owner() || !Owner()->GetScene() || !Owner()->activeInHierarchy()) {
        return false;
    }
    // A dying object gets no more updates, though it lives to the end of the frame.
    for (const GameObject* o = Owner(); o; o = o->Parent()) {
        if (o->IsDestroyPending()) {
            return false;
        }
    }
    return true;
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (!Owner() || !Owner()->GetScene() || !Owner()->activeInHierarchy() || !awoken_) {
        return;
    }
    try {
        // The flag changes before the callback runs, so an OnEnable that calls SetEnabled(false)
        // still gets its OnDisable, and an OnEnable that throws is still owed one.
        if (enabled && !enableNotified_) {
            enableNotified_ = true;
            OnEnable();
        } else if (!enabled && enableNotified_) {
            enableNotified_ = false;
            OnDisable();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + (enabled ? "OnEnable" : "OnDisable") + ": " + e.what());
    }
    // Also reached after a caught exception, so the change is reported either way.
    Runtime::Current().SceneChanged();
}

std::uint64_t Behaviour::StartRoutine(Routine routine)
{
    return Runtime::Current().AddRoutine(this, std::move(routine));
}

std::uint64_t Behaviour::Delay(float seconds, std::function<void()> action, bool realTime)
{
    return Runtime::Current().AddDelay(this, seconds, std::move(action), realTime);
}

void Behaviour::StopRoutine(std::uint64_t id) { Runtime::Current().StopRoutine(id); }

void Behaviour::StopAllRoutines() { Runtime::Current().StopRoutinesOf(this); }

} // namespace engine
