/*
 * Holds the single running Runtime and drives its frames. Frame advances the clocks and then runs
 * the systems of kFrameTable in order; behaviour updates, routines, destroys and scene loads are
 * handled here, and the rest goes to hooks added with AddSystem. Removal is mostly deferred:
 * destroys are queued and stopped routines only marked, so callbacks may ask for either while the
 * lists are being walked. Between frames the main loop asks TakeAwake and SecondsToNextRoutine
 * whether it may sleep. Exceptions from behaviours, routines and hooks run by a frame are logged,
 * and the frame goes on.
 */
#include "engine/core/Runtime.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

Runtime* current = nullptr;
// Scene versions are drawn from one sequence for the whole process: see SceneVersion.
std::uint64_t lastSceneVersion = 0;

void LogException(const char* what, const std::exception& e)
{
    Log::Error(std::string("Exception in ") + what + ": " + e.what());
}

} // namespace

Runtime::Runtime() : clock_(std::make_unique<SystemClock>())
{
    // Thrown before `current` is set. A constructor that throws runs no destructor, so the runtime
    // that already exists stays registered.
    if (current) {
        throw std::logic_error("Runtime: only one may exist at a time");
    }
    current = this;
    // A new number even for a new runtime, so a version remembered from an earlier one cannot
    // match by chance.
    sceneVersion_ = ++lastSceneVersion;
    Screen::SetSize(1080, 1920);
}

Runtime::~Runtime()
{
    // Objects are torn down while the runtime is still reachable: OnDestroy may use it.
    scenes_.DestroyAll();
    routines_.clear();
    // Services go last-made first: a later one may use an earlier one while it shuts down.
    while (!services_.empty()) {
        // The entry leaves the list before its object is destroyed, so the list holds no half-dead
        // service while the destructor runs.
        auto last = std::move(services_.back().object);
        services_.pop_back();
        last.reset();
    }
    systems_.clear();
    // Cleared last, so services and hooks can still reach Current() while they are torn down.
    current = nullptr;
}

Runtime& Runtime::Current()
{
    if (!current) {
        throw std::logic_error("Runtime: none is running");
    }
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

int Runtime::AddSystem(FrameSystem system, System run)
{
    // RunSystem handles the built-in systems itself and does not look for hooks there, so a hook
    // added to one would not run.
    if (FrameEntry(system).builtIn) {
        throw std::logic_error("Runtime: " + std::string(FrameEntry(system).name) + " is run by the runtime itself");
    }
    int id = nextSystemId_++;
    systems_.push_back({id, system, std::move(run)});
    return id;
}

void Runtime::RemoveSystem(int id)
{
    std::erase_if(systems_, [id](const SystemEntry& e) { return e.id == id; });
}

void Runtime::SceneChanged()
{
    // Drawn from the process-wide sequence, so the value changes with each call and equal versions
    // mean no reported change in between.
    sceneVersion_ = ++lastSceneVersion;
    RequestRedraw();
}

bool Runtime::TakeAwake()
{
    bool was = awake_;
    awake_ = false;
    // Both are taken, so a wake from another thread does not linger into a later frame.
    bool woken = wakeup_.Take();
    return was || woken;
}

void Runtime::SetEventWaiter(EventWaiter waiter, std::function<void()> wake)
{
    eventWaiter_ = std::move(waiter);
    wakeup_.SetPlatformWake(std::move(wake));
}

void Runtime::IdleWait(double seconds)
{
    if (eventWaiter_) {
        eventWaiter_(seconds);
    } else {
        wakeup_.SleepFor(seconds);
    }
}

void Runtime::RequestFrameIn(double seconds)
{
    const double at = realtime_ + std::max(0.0, seconds);
    // Only the earliest request is kept: at realtime 10, requests for 5 and then 2 seconds leave
    // 12. A later frame has to be asked for again once this one has come.
    frameDueAt_ = frameDueAt_ ? std::min(*frameDueAt_, at) : at;
}

// Real seconds until a frame has work to do, or nullopt when nothing is timed, in which case the
// main loop falls back to its idle tick.
std::optional<double> Runtime::SecondsToNextRoutine() const
{
    std::optional<double> next;
    if (frameDueAt_) {
        next = std::max(0.0, *frameDueAt_ - realtime_);
    }
    for (const auto& entry : routines_) {
        if (entry->stopped) {
            continue;
        }
        double seconds = 0;
        switch (entry->wait.kind) {
        case Wait::Kind::Frame:
        case Wait::Kind::Until:
            // These are looked at each frame, so no sleep is possible and the other entries no
            // longer matter.
            return 0.0;
        case Wait::Kind::RealSeconds:
            seconds = entry->target - time_.unscaledTime;
            break;
        case Wait::Kind::Seconds:
            if (time_.timeScale <= 0) {
                continue; // stopped time: only a change of scale (a frame) can make it due
            }
            // Game seconds become real ones: 2 game seconds left at a scale of 0.5 take 4 real
            // seconds. The check above keeps the divisor positive.
            seconds = (entry->target - time_.time) / time_.timeScale;
            break;
        }
        seconds = std::max(0.0, seconds);
        next = next ? std::min(*next, seconds) : seconds;
    }
    return next;
}

bool Runtime::TakeRedrawRequest()
{
    bool requested = redrawRequested_;
    redrawRequested_ = false;
    return requested;
}

// One frame: every system of kFrameTable in turn.
void Runtime::Frame(float unscaledSeconds)
{
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    // realtime_ also moves while the application is paused, unlike the clocks below, so frames
    // asked for by RequestFrameIn still come due.
    realtime_ += unscaledSeconds;
    // Cleared before the systems run, so a request made during this frame is kept for a later one.
    if (frameDueAt_ && realtime_ >= *frameDueAt_) {
        frameDueAt_.reset(); // this is the frame that was asked for
    }
    if (applicationPaused_) {
        // A paused application still runs its frames and counts them, but with a time step of
        // zero.
        unscaledSeconds = 0;
    }
    time_.unscaledDeltaTime = unscaledSeconds;
    time_.deltaTime = unscaledSeconds * time_.timeScale;
    time_.unscaledTime += unscaledSeconds;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    for (const FrameTableEntry& entry : kFrameTable) {
        RunSystem(entry.system);
    }
    // Comes after the last system, so what it changes is first seen in the next frame.
    input_.BeginFrame();
}

void Runtime::RunSystem(FrameSystem system)
{
    switch (system) {
    case FrameSystem::BehaviourUpdate: RunUpdate(); break;
    case FrameSystem::TimedRoutines: RunRoutines(); break;
    case FrameSystem::DeferredDestroys: RunDestroys(); break;
    case FrameSystem::SceneLoad:
        scenes_.RunPendingLoad();
        // Runs a second time here so that the old scene's queued objects do not live on into the
        // next frame.
        RunDestroys(); // what the old scene left behind
        break;
    default: RunHooks(system); break;
    }
}

void Runtime::RunHooks(FrameSystem system)
{
    // Copy: a system may add or remove systems.
    std::vector<System> toRun;
    for (const auto& s : systems_) {
        if (s.system == system) {
            toRun.push_back(s.run);
        }
    }
    // A hook removed by an earlier one in this round still runs once more, because the copy was
    // taken before.
    for (auto& run : toRun) {
        try {
            run();
        } catch (const std::exception& e) {
            LogException("a frame system", e);
        }
    }
}

void Runtime::Register(Behaviour* behaviour)
{
    // The flag keeps a behaviour from being listed twice, which would update it twice a frame.
    if (!behaviour->registered_) {
        behaviour->registered_ = true;
        behaviours_.emplace_back(behaviour);
    }
}

// Works in two passes, so the Start calls due this frame come before any Update. A behaviour that
// is inactive now keeps started_ false and is tried again next frame.
void Runtime::RunUpdate()
{
    std::erase_if(behaviours_, [](const Handle<Behaviour>& h) { return !h; });
    // Behaviours added during this phase wait for the next frame.
    std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i].Get();
        if (b && !b->started_ && b->awoken_ && b->IsActiveAndEnabled()) {
            // Set before the call, so a Start that throws is not repeated; the behaviour still
            // gets its updates.
            b->started_ = true;
            try {
                b->Start();
            } catch (const std::exception& e) {
                LogException("Start", e);
            }
        }
    }
    for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i) {
        // Fetched again through the handle because a Start or an earlier Update may have destroyed
        // it.
        Behaviour* b = behaviours_[i].Get();
        if (b && b->started_ && b->IsActiveAndEnabled()) {
            try {
                b->Update();
            } catch (const std::exception& e) {
                LogException("Update", e);
            }
        }
    }
}

void Runtime::SendApplicationPause(bool paused)
{
    // Walks a copy, since a callback may register new behaviours and make the list reallocate.
    auto all = behaviours_;
    for (auto& handle : all) {
        if (Behaviour* b = handle.Get(); b && b->awoken_) {
            try {
                b->OnApplicationPause(paused);
            } catch (const std::exception& e) {
                LogException("OnApplicationPause", e);
            }
        }
    }
}

void Runtime::SetApplicationPaused(bool paused)
{
    if (paused == applicationPaused_) {
        return;
    }
    // Set before the callbacks, so one that asks for the same state again returns at once.
    applicationPaused_ = paused;
    SendApplicationPause(paused);
}

// Kept as handles, not raw pointers, so an object destroyed before its turn can be recognised.
void Runtime::QueueDestroy(GameObject* object) { destroyObjects_.emplace_back(object); }

void Runtime::QueueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

void Runtime::RunDestroys()
{
    // Destroying may queue more; run until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        // A moved-from vector has no specified content, so it is cleared before callbacks queue
        // more into it. Those wait for the next round of the outer loop.
        destroyObjects_.clear();
        for (auto& handle : objects) {
            GameObject::DestroyImmediate(handle.Get());
        }
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& handle : components) {
            Component* c = handle.Get();
            // A component may be queued twice or go down with its object, so it may already be
            // gone here.
            if (!c || !c->Owner()) {
                continue;
            }
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                StopRoutinesOf(b);
                try {
                    if (b->enableNotified_) {
                        // Cleared before the callback, like awoken_ below, so the same notice is
                        // not sent twice if the callback leads back to this component.
                        b->enableNotified_ = false;
                        b->OnDisable();
                    }
                    if (b->awoken_) {
                        b->awoken_ = false;
                        b->OnDestroy();
                    }
                } catch (const std::exception& e) {
                    LogException("OnDestroy", e);
                }
            }
            // Checked again because the callbacks may have destroyed the component. The owner
            // holds it by unique_ptr, so erasing it from that list is what frees it.
            if (handle) {
                GameObject* owner = c->Owner();
                std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
                owner->ComponentsChanged();
                SceneChanged();
            }
        }
    }
}

std::uint64_t Runtime::AddRoutine(Behaviour* owner, Routine routine)
{
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = Handle<Behaviour>(owner);
    entry->routine = std::move(routine);
    std::uint64_t id = entry->id;
    // Stays valid when the vector grows, because the entry itself is on the heap and only its
    // pointer moves.
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    // Like the engines we follow, a routine runs at once up to its first wait.
    if (!AdvanceRoutine(ref)) {
        ref.stopped = true;
    }
    return id;
}

// Unlike AddRoutine, runs nothing at once: even a delay of 0 waits until RunRoutines reaches it.
std::uint64_t Runtime::AddDelay(Behaviour* owner, double seconds, std::function<void()> action, bool realTime)
{
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = Handle<Behaviour>(owner);
    entry->action = std::move(action);
    entry->wait = realTime ? WaitRealSeconds(seconds) : WaitSeconds(seconds);
    entry->target = (realTime ? time_.unscaledTime : time_.time) + seconds;
    std::uint64_t id = entry->id;
    routines_.push_back(std::move(entry));
    return id;
}

void Runtime::StopRoutine(std::uint64_t id)
{
    for (auto& entry : routines_) {
        if (entry->id == id) {
            // Only marked, because a routine may stop itself: erasing the entry would destroy a
            // coroutine frame that is still running. RunRoutines drops marked entries at the end
            // of its pass.
            entry->stopped = true;
        }
    }
}

void Runtime::StopRoutinesOf(const Behaviour* owner)
{
    for (auto& entry : routines_) {
        if (entry->owner.Get() == owner) {
            entry->stopped = true;
        }
    }
}

std::size_t Runtime::RoutineCount() const
{
    // Stopped entries stay in the list until the next pass ends, so the size of the list would
    // count too many.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

// Resumes the coroutine and records its next wait; false means it has ended. An exception from it
// passes through to the caller.
bool Runtime::AdvanceRoutine(RoutineEntry& entry)
{
    entry.routine.Resume();
    if (entry.routine.Done()) {
        return false;
    }
    entry.wait = entry.routine.CurrentWait();
    entry.setFrame = time_.frameCount;
    if (entry.wait.kind == Wait::Kind::Seconds) {
        // Counted from the current time, not from the old target: a 1 second wait begun at 5.02 is
        // due at 6.02, so lateness adds up over repeated waits.
        entry.target = time_.time + entry.wait.seconds;
    } else if (entry.wait.kind == Wait::Kind::RealSeconds) {
        entry.target = time_.unscaledTime + entry.wait.seconds;
    }
    return true;
}

void Runtime::RunRoutines()
{
    // Entries are boxed: a routine may start others while it runs.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& entry = *routines_[i];
        if (entry.stopped) {
            continue;
        }
        Behaviour* owner = entry.owner.Get();
        // An inactive object ends its routines for good; they do not resume when it becomes active
        // again.
        if (!owner || owner->IsDestroyPending() || !owner->Owner() || !owner->Owner()->activeInHierarchy()) {
            entry.stopped = true;
            continue;
        }
        bool due = false;
        switch (entry.wait.kind) {
        // A wait set in frame 10 is due from frame 11, so a routine started in this pass does not
        // take two steps in one frame.
        case Wait::Kind::Frame: due = time_.frameCount > entry.setFrame; break;
        case Wait::Kind::Seconds: due = time_.time >= entry.target; break;
        case Wait::Kind::RealSeconds: due = time_.unscaledTime >= entry.target; break;
        case Wait::Kind::Until:
            try {
                // A missing condition counts as met, so the routine goes on instead of waiting for
                // ever.
                due = !entry.wait.condition || entry.wait.condition();
            } catch (const std::exception& e) {
                LogException("a routine's wait condition", e);
                entry.stopped = true;
            }
            break;
        }
        if (!due || entry.stopped) {
            continue;
        }
        try {
            if (entry.action) {
                auto action = std::move(entry.action);
                // Marked before the call, so the action runs once even if it throws, and
                // RoutineCount no longer includes it meanwhile.
                entry.stopped = true;
                action();
            } else if (!AdvanceRoutine(*routines_[i])) {
                routines_[i]->stopped = true;
            }
        } catch (const std::exception& e) {
            LogException("a routine", e);
            routines_[i]->stopped = true;
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped; });
}

} // namespace engine
