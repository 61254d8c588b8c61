#pragma once

#include <cstdint>

namespace engine {

/// Frame time of the running runtime. Scaled values stop when the time scale is 0.
class Time
{
public:
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    /// Scaled seconds since start.
    [[nodiscard]] static double time();
    [[nodiscard]] static double unscaledTime();
    [[nodiscard]] static double realtimeSinceStartup();
    [[nodiscard]] static std::int64_t frameCount();
};

/// The state behind Time, owned by the runtime.
struct TimeState
{
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    std::int64_t frameCount = 0;
};

} // namespace engine
