#pragma once

#include "engine/core/Clock.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;

/// The steps of one frame, in the order they run. Engine parts hook in with AddSystem.
enum class FramePhase
{
    Poll,      // platform events into Input
    Input,     // pointer and key dispatch (event system)
    Update,    // Start, then Update on every active behaviour (built in)
    Routines,  // timed routines (built in)
    Animation, // tweens and animation players
    Network,   // HTTP pump, host answers
    Destroy,   // deferred destroys, then a requested scene load (built in)
    Draw,      // rendering
};

/// The engine's one world: scenes, time, input, routines and the frame loop.
/// Exactly one exists while the game (or a test) runs; `Runtime::Current()` reaches it.
class Runtime
{
public:
    using System = std::function<void()>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete; // there is one world
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] static Runtime& Current();
    [[nodiscard]] static bool Exists();

    /// Runs one frame of `unscaledSeconds` real time.
    void Frame(float unscaledSeconds);

    /// A hook run every frame in `phase`; lower order first. The id removes it.
    int AddSystem(FramePhase phase, int order, System system);
    void RemoveSystem(int id);

    [[nodiscard]] SceneManager& Scenes() { return scenes_; }
    [[nodiscard]] TimeState& TimeData() { return time_; }
    [[nodiscard]] Input& InputState() { return input_; }
    [[nodiscard]] Clock& WallClock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    [[nodiscard]] double RealtimeSinceStartup() const { return realtime_; }

    /// Sends the application pause or resume notification to every live behaviour.
    void SendApplicationPause(bool paused);

    /// Marks that something visible changed, so the next frame draws.
    void RequestRedraw() { redrawRequested_ = true; }
    /// True once per request: the draw phase asks and clears it.
    bool TakeRedrawRequest();

    // Engine-internal bookkeeping, used by GameObject and Behaviour.
    void Register(Behaviour* behaviour);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    std::uint64_t AddRoutine(Behaviour* owner, Routine routine);
    std::uint64_t AddDelay(Behaviour* owner, double seconds, std::function<void()> action, bool realTime);
    void StopRoutine(std::uint64_t id);
    void StopRoutinesOf(const Behaviour* owner);
    [[nodiscard]] std::size_t RoutineCount() const;

private:
    struct SystemEntry
    {
        int id;
        FramePhase phase;
        int order;
        System run;
    };
    struct RoutineEntry
    {
        std::uint64_t id = 0;
        Handle<Behaviour> owner;
        Routine routine;              // empty for a plain delayed action
        std::function<void()> action; // for Delay
        Wait wait;
        double target = 0;          // when a timed wait ends, in its own time line
        std::int64_t setFrame = 0;  // the frame in which the wait began
        bool stopped = false;       // removed after the routine pass, never while it runs
    };

    void RunPhase(FramePhase phase);
    void RunUpdate();
    void RunRoutines();
    void RunDestroys();
    bool AdvanceRoutine(RoutineEntry& entry); // false when finished

    SceneManager scenes_;
    TimeState time_;
    Input input_;
    std::unique_ptr<Clock> clock_;
    double realtime_ = 0;
    bool redrawRequested_ = true;

    std::vector<SystemEntry> systems_;
    int nextSystemId_ = 1;
    std::vector<Handle<Behaviour>> behaviours_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
};

} // namespace engine
