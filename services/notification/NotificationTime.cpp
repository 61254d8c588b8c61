#include "services/notification/NotificationTime.hpp"

#include "engine/core/Runtime.hpp"

namespace game {
namespace {

// The local clock's offset from UTC now, so local fields map back to Unix time.
int UtcOffset(const engine::Clock& clock)
{
    const std::int64_t now = clock.UnixSeconds();
    return static_cast<int>(engine::Clock::ToUnix(clock.LocalNow(), 0) - now);
}

} // namespace

engine::LocalDateTime NotificationTime::ToDateTime()
{
    const engine::Clock& clock = engine::Runtime::Current().WallClock();
    const int offset = UtcOffset(clock);
    if (AddSecond != 0) {
        return engine::Clock::FromUnix(clock.UnixSeconds() + AddSecond, offset);
    }
    engine::LocalDateTime local = clock.LocalNow();
    if (Hour < 0) {
        Hour = local.hour;
    }
    if (Minute < 0) {
        Minute = 0;
    }
    if (Second < 0) {
        Second = 0;
    }
    local.hour = Hour;
    local.minute = Minute;
    local.second = Second;
    // Recompute the weekday and normalise through Unix time.
    return engine::Clock::FromUnix(engine::Clock::ToUnix(local, offset), offset);
}

std::int64_t NotificationTime::ToTimeMillis()
{
    const engine::Clock& clock = engine::Runtime::Current().WallClock();
    const engine::LocalDateTime local = ToDateTime();
    return engine::Clock::ToUnix(local, UtcOffset(clock)) * 1000;
}

} // namespace game
