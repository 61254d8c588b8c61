#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Runtime;

/// Drives the runtime's frames: real time with a frame cap, or fixed steps for headless runs.
/// With real time, a frame in which nothing changed is followed by a wait for input (or the
/// next timed routine, or idleTick) instead of the next frame: an idle game sleeps.
class MainLoop
{
public:
    struct Options
    {
        int frameCap = 60;          // frames per second at most
        bool fixedStep = false;     // headless: every frame is exactly 1/frameCap, no sleeping
        std::int64_t maxFrames = 0; // 0: until quit
        double idleTick = 1.0;      // the longest idle wait, in seconds
        double maxSeconds = 0;      // real time to run for (0: no limit); waits end with it
    };

    explicit MainLoop(Runtime& runtime) : runtime_(runtime) {}

    /// Runs until the application quits, maxFrames have run or maxSeconds have passed. Returns
    /// the frames run.
    std::int64_t Run(const Options& options);

private:
    Runtime& runtime_;
};

} // namespace engine
