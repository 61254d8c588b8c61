#pragma once

#include "engine/core/Clock.hpp"

#include <cstdint>

namespace game {

/// When a local notification fires: a clock time today, or a delay from now.
struct NotificationTime
{
    int Hour = -1;   // -1: unset
    int Minute = -1;
    int Second = -1;
    int AddSecond = 0; // non-zero: relative to now, the other fields ignored

    /// Today at Hour:Minute:Second (unset hour: the current hour; unset minute, second: 0; the
    /// unset fields take those values), or now plus `AddSecond`. A past time stays today.
    [[nodiscard]] engine::LocalDateTime ToDateTime();
    /// That local time as Unix milliseconds.
    [[nodiscard]] std::int64_t ToTimeMillis();
};

} // namespace game
