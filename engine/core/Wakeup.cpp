/*
 * Keeps one flag under a mutex: a wake sets it, Take clears it, and a sleep ends as soon as it is
 * set.
 */
#include "engine/core/Wakeup.hpp"

#include <chrono>

namespace engine {

void Wakeup::Wake()
{
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
        if (platformWake_) {
            platformWake_();
        }
    }
    woken_.notify_all();
}

bool Wakeup::Take()
{
    std::lock_guard lock(mutex_);
    bool was = pending_;
    pending_ = false;
    return was;
}

void Wakeup::SleepFor(double seconds)
{
    std::unique_lock lock(mutex_);
    // The flag is tested before blocking, so an earlier wake is not lost; it stays set for Take.
    woken_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return pending_; });
}

void Wakeup::SetPlatformWake(std::function<void()> wake)
{
    std::lock_guard lock(mutex_);
    platformWake_ = std::move(wake);
}

} // namespace engine
