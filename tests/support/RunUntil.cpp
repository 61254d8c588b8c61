/*
 * Steps the runtime on the calling thread until a condition holds or a real-time deadline passes.
 */
#include "tests/support/RunUntil.hpp"

#include "engine/core/Runtime.hpp"

#include <chrono>
#include <thread>

namespace tests {

bool RunUntil(engine::Runtime& runtime, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        // Looked at only after `done` failed, so a condition met late still counts.
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        runtime.Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace tests
