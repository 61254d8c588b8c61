/*
 * Asks the current runtime for its clock on every call, keeping no time of its own.
 */
#include "play/TimeUtil.hpp"

#include "engine/core/Runtime.hpp"

namespace game {

std::int64_t TimeUtil::Timestamp() { return engine::Runtime::Current().WallClock().UnixSeconds(); }

} // namespace game
