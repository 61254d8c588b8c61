/*
 * Hands the task to the host's own delay; an empty task is skipped, since calling it would throw.
 */
#include "play/Timer.hpp"

#include "engine/core/Behaviour.hpp"

namespace game {

void Timer::WaitToDo(engine::Behaviour& host, float delay, std::function<void()> task)
{
    host.Delay(delay, [task = std::move(task)] {
        if (task) {
            task();
        }
    });
}

} // namespace game
