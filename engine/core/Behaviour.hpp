#pragma once

#include "engine/core/Component.hpp"

#include <cstdint>
#include <functional>

namespace engine {

class Routine;

/// A component with a life cycle. The engine calls, in this order:
///   Awake      once, when the component first exists on an active object;
///   OnEnable   whenever it becomes enabled and active in the hierarchy;
///   Start      once, in the frame's update phase before its first Update;
///   Update     every frame while enabled and active;
///   OnDisable  whenever it stops being enabled and active (also before OnDestroy);
///   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed,
///              and only if Awake ran.
/// OnApplicationPause reaches every live behaviour, active or not.
/// Runtime::Frame implements this order.
class Behaviour : public Component
{
public:
    Behaviour() = default;
    ~Behaviour() override;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    /// Runs a coroutine owned by this behaviour; it stops when the behaviour is
    /// destroyed or its object is deactivated. Returns an id for StopRoutine.
    std::uint64_t StartRoutine(Routine routine);
    /// Calls `action` after `seconds` of game time (or real time); owned like a routine.
    std::uint64_t Delay(float seconds, std::function<void()> action, bool realTime = false);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();

protected:
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

private:
    friend class Runtime;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // OnEnable ran and OnDisable is owed
    bool registered_ = false;
};

} // namespace engine
