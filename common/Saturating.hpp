#pragma once

#include <cstdint>
#include <limits>

namespace game {

/// `value + step`, held at the ends of the int range instead of overflowing: counters a player
/// (or an edited store) can push to the limit stay there.
[[nodiscard]] constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int32_t step)
{
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    if (step > 0 && value > max - step) {
        return max;
    }
    if (step < 0 && value < min - step) {
        return min;
    }
    return value + step;
}

} // namespace game
