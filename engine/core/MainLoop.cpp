#include "engine/core/MainLoop.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {
namespace {

// A long stall (debugger, suspended laptop) must not make time leap further than this.
constexpr double kMaxStep = 0.25;

} // namespace

std::int64_t MainLoop::Run(const Options& options)
{
    using clock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::duration<double>(1.0 / options.frameCap);
    auto last = clock::now();
    double waited = 0; // idle seconds we chose to wait since the last frame: real time, not a stall
    std::int64_t frames = 0;
    const auto end = last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(options.maxSeconds));
    auto timeLeft = [&] { return std::chrono::duration<double>(end - clock::now()).count(); };
    while (!Application::IsQuitRequested() && (options.maxFrames == 0 || frames < options.maxFrames) &&
           (options.maxSeconds <= 0 || timeLeft() > 0)) {
        auto start = clock::now();
        double dt = options.fixedStep ? frameBudget.count() : std::chrono::duration<double>(start - last).count();
        last = start;
        runtime_.Frame(static_cast<float>(std::min(dt, kMaxStep + waited)));
        waited = 0;
        ++frames;
        if (options.fixedStep) {
            continue;
        }
        // Nothing changed and nothing runs: wait for input or the next timed routine, and
        // look again at least once a second (clocks on screen, the date at midnight).
        double wait = 0;
        if (!runtime_.TakeAwake()) {
            wait = std::min(options.idleTick, runtime_.SecondsToNextRoutine().value_or(options.idleTick));
            if (options.maxSeconds > 0) {
                wait = std::min(wait, std::max(0.0, timeLeft()));
            }
        }
        double elapsed = std::chrono::duration<double>(clock::now() - start).count();
        if (wait > frameBudget.count()) {
            auto before = clock::now();
            runtime_.IdleWait(wait - elapsed);
            waited = std::chrono::duration<double>(clock::now() - before).count();
        } else if (elapsed < frameBudget.count()) {
            std::this_thread::sleep_for(frameBudget - std::chrono::duration<double>(elapsed));
        }
    }
    return frames;
}

} // namespace engine
