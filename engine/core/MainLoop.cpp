#include "engine/core/MainLoop.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Runtime.hpp"

#include <chrono>
#include <thread>

namespace engine {

std::int64_t MainLoop::Run(const Options& options)
{
    using clock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::duration<double>(1.0 / options.frameCap);
    auto last = clock::now();
    std::int64_t frames = 0;
    while (!Application::IsQuitRequested() && (options.maxFrames == 0 || frames < options.maxFrames)) {
        auto start = clock::now();
        float dt = options.fixedStep ? static_cast<float>(frameBudget.count())
                                     : std::chrono::duration<float>(start - last).count();
        last = start;
        // A long stall (debugger, suspended laptop) must not make time leap.
        runtime_.Frame(dt > 0.25f ? 0.25f : dt);
        ++frames;
        if (!options.fixedStep) {
            auto elapsed = clock::now() - start;
            if (elapsed < frameBudget) {
                std::this_thread::sleep_for(frameBudget - elapsed);
            }
        }
    }
    return frames;
}

} // namespace engine
