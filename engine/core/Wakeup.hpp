#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace engine {

/// Lets any thread cut the main loop's idle wait short: an answer was queued for the next
/// frame (a host's reply, a worker's result) and must not sit out a wait of up to a second.
class Wakeup
{
public:
    /// Any thread. The next idle wait ends (or does not begin).
    void Wake();
    /// True once after a Wake; the main loop asks before it decides to wait.
    bool Take();
    /// Sleeps up to `seconds`, returning early on a Wake (the wait of a loop with no window).
    void SleepFor(double seconds);
    /// How to break a platform's own event wait (a window backend's); null for none. Wake
    /// calls it under the lock, so once this returns with null the old one is never called again.
    void SetPlatformWake(std::function<void()> wake);

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool pending_ = false;
    std::function<void()> platformWake_;
};

} // namespace engine
