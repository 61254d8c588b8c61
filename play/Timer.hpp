#pragma once

#include <functional>

namespace engine {
class Behaviour;
}

namespace game {

/// Delayed calls run on a routine of a scene component, so they die with it.
struct Timer
{
    /// Runs `task` once after `delay` seconds of game time on `host`.
    static void WaitToDo(engine::Behaviour& host, float delay, std::function<void()> task);
};

} // namespace game
