#pragma once

#include "engine/core/Clock.hpp"
#include "engine/core/FrameTable.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wakeup.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;

/// The engine's one world: scenes, time, input, routines, the frame loop and the engine
/// services (event system, tweens, animation players, layouts, host registry), which live in
/// the runtime's slots and die with it, so a new runtime starts clean.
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

    /// A hook run every frame at `system`'s place in `kFrameTable`; hooks of one system run in
    /// the order they were added. The id removes it.
    int AddSystem(FrameSystem system, System run);
    void RemoveSystem(int id);

    /// The runtime's service of type T, made on first use (from `Runtime&` when T takes one,
    /// so it can hook itself into the frame) and destroyed with the runtime, after its objects.
    template <typename T>
    [[nodiscard]] T& Get()
    {
        if (T* found = Find<T>()) {
            return *found;
        }
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Runtime&>) {
            made = std::make_shared<T>(*this);
        } else {
            made = std::make_shared<T>();
        }
        T& ref = *made;
        services_.push_back({std::type_index(typeid(T)), std::move(made)});
        return ref;
    }
    /// The service of type T, or null when none was made or provided.
    template <typename T>
    [[nodiscard]] T* Find() const
    {
        for (const auto& s : services_) {
            if (s.type == std::type_index(typeid(T))) {
                return static_cast<T*>(s.object.get());
            }
        }
        return nullptr;
    }
    /// Puts an object that someone else owns into T's slot until `Withdraw`.
    template <typename T>
    void Provide(T& service)
    {
        Withdraw<T>();
        services_.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(&service, [](void*) {})});
    }
    template <typename T>
    void Withdraw()
    {
        std::erase_if(services_, [](const Service& s) { return s.type == std::type_index(typeid(T)); });
    }

    [[nodiscard]] SceneManager& Scenes() { return scenes_; }
    [[nodiscard]] TimeState& TimeData() { return time_; }
    [[nodiscard]] Input& InputState() { return input_; }
    [[nodiscard]] Clock& WallClock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    [[nodiscard]] double RealtimeSinceStartup() const { return realtime_; }

    /// Sends the application pause or resume notification to every live behaviour.
    void SendApplicationPause(bool paused);
    /// The platform put the application in the background (true) or brought it back: the
    /// notification goes out once per change, and game time stands still until the resume,
    /// as it does for an app the phone has suspended.
    void SetApplicationPaused(bool paused);
    [[nodiscard]] bool IsApplicationPaused() const { return applicationPaused_; }

    /// Marks that something visible changed, so the next frame draws.
    void RequestRedraw()
    {
        redrawRequested_ = true;
        awake_ = true;
    }
    /// Work is under way (an animation, a transfer): the next frame should come at once,
    /// not after an idle wait. Anything that redraws counts too.
    void KeepAwake() { awake_ = true; }
    /// Asks for a frame `seconds` of real time from now even if nothing else wakes the loop (a
    /// clock on screen asks for the moment its shown second changes). The earliest ask wins.
    void RequestFrameIn(double seconds);
    /// True once after a frame in which something was changed or kept awake; the main loop
    /// asks it to decide whether to wait.
    bool TakeAwake();
    /// Real seconds until the earliest timed routine, delay or requested frame is due; 0 when
    /// a routine waits on frames or conditions (it must be asked every frame), nullopt when
    /// nothing is waiting.
    [[nodiscard]] std::optional<double> SecondsToNextRoutine() const;
    /// Any thread: something was queued for the next frame (a host answer, a worker's result),
    /// so an idle wait ends now instead of running out.
    void WakeFromAnyThread() { wakeup_.Wake(); }
    /// How the main loop waits when nothing is going on: up to `seconds`, returning early
    /// when a platform event comes; `wake` breaks that wait from any thread (the window
    /// backend installs both). Null: a sleep that only WakeFromAnyThread cuts short.
    using EventWaiter = std::function<void(double seconds)>;
    void SetEventWaiter(EventWaiter waiter, std::function<void()> wake = {});
    /// Waits as the installed waiter does (or sleeps), up to `seconds`; the main loop's idle.
    void IdleWait(double seconds);
    /// True once per request: the draw phase asks and clears it.
    bool TakeRedrawRequest();
    /// Objects, components, their order, activity or canvases changed: what the UI collected
    /// must be collected again. Requests a redraw too.
    void SceneChanged();
    /// A stamp that changes with every SceneChanged, unique across runtimes, so a cache made
    /// under another runtime never looks current.
    [[nodiscard]] std::uint64_t SceneVersion() const { return sceneVersion_; }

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
        FrameSystem system;
        System run;
    };
    struct Service
    {
        std::type_index type;
        std::shared_ptr<void> object;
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

    void RunSystem(FrameSystem system);
    void RunHooks(FrameSystem system);
    void RunUpdate();
    void RunRoutines();
    void RunDestroys();
    bool AdvanceRoutine(RoutineEntry& entry); // false when finished

    SceneManager scenes_;
    TimeState time_;
    Input input_;
    std::unique_ptr<Clock> clock_;
    double realtime_ = 0;
    std::optional<double> frameDueAt_; // in realtime_'s seconds
    bool applicationPaused_ = false;
    bool redrawRequested_ = true;
    bool awake_ = true;
    EventWaiter eventWaiter_;
    Wakeup wakeup_;
    std::uint64_t sceneVersion_ = 0;

    std::vector<SystemEntry> systems_;
    std::vector<Service> services_;
    int nextSystemId_ = 1;
    std::vector<Handle<Behaviour>> behaviours_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
};

} // namespace engine
