#pragma once

namespace engine {

class Runtime;

/// Runs the host's queued answers once a frame, in the network phase, so they reach the game
/// on the main loop.
class HostPump
{
public:
    /// Adds the frame system to `runtime`; the id removes it (`Runtime::RemoveSystem`).
    static int Install(Runtime& runtime);
};

} // namespace engine
