/*
 * Runs a coroutine up to its next wait and passes on what it threw.
 */
#include "engine/core/Routine.hpp"

namespace engine {

void Routine::Resume()
{
    if (Done()) {
        return;
    }
    handle_.resume();
    if (auto error = handle_.promise().error) {
        handle_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
}

} // namespace engine
