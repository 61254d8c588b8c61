#pragma once

#include <functional>

namespace engine {
class Runtime;
}

namespace tests {

/// Runs 1/60 s frames until `done` holds, for at most ten seconds of real time (for answers
/// from a back-end on a loopback port); false when it never held.
bool RunUntil(engine::Runtime& runtime, const std::function<bool()>& done);

} // namespace tests
