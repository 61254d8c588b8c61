#pragma once

#include <cstdint>

namespace game {

/// Wall-clock helpers of the game.
struct TimeUtil
{
    /// The current time as whole Unix seconds (the runtime's clock, so tests can set it).
    static std::int64_t Timestamp();
};

} // namespace game
