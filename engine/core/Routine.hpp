#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a routine waits for before it goes on.
struct Wait
{
    enum class Kind
    {
        Frame,       // the next frame
        Seconds,     // game seconds (stand still while the time scale is 0)
        RealSeconds, // real seconds
        Until,       // until a condition holds, checked once a frame
    };
    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> condition;
};

inline Wait NextFrame() { return {Wait::Kind::Frame, 0, {}}; }
inline Wait WaitSeconds(double seconds) { return {Wait::Kind::Seconds, seconds, {}}; }
inline Wait WaitRealSeconds(double seconds) { return {Wait::Kind::RealSeconds, seconds, {}}; }
inline Wait WaitUntil(std::function<bool()> condition) { return {Wait::Kind::Until, 0, std::move(condition)}; }

/// A coroutine run by a behaviour: `co_await engine::WaitSeconds(1);`.
/// It owns its frame; the routine runner resumes it once a frame when its wait is over.
/// Write routines as member functions or free functions taking their inputs by value:
/// a lambda coroutine must not capture what it outlives.
class Routine
{
public:
    struct promise_type
    {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(Wait next)
        {
            wait = std::move(next);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete; // one owner of the coroutine frame
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool Done() const { return !handle_ || handle_.done(); }
    /// Runs until the next wait or the end; rethrows what the routine threw.
    void Resume();
    [[nodiscard]] const Wait& CurrentWait() const { return handle_.promise().wait; }

private:
    void Reset()
    {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

} // namespace engine
