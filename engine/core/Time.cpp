/*
 * Forwards each call to the current runtime, so a runtime must exist and the values change with
 * it. Real time comes from the runtime's own counter, the rest from its TimeState.
 */
#include "engine/core/Time.hpp"

#include "engine/core/Runtime.hpp"

namespace engine {

float Time::deltaTime() { return Runtime::Current().TimeData().deltaTime; }
float Time::unscaledDeltaTime() { return Runtime::Current().TimeData().unscaledDeltaTime; }
float Time::timeScale() { return Runtime::Current().TimeData().timeScale; }
// Game time cannot run backwards: -0.5 is stored as 0.
void Time::SetTimeScale(float scale) { Runtime::Current().TimeData().timeScale = scale < 0 ? 0 : scale; }
double Time::time() { return Runtime::Current().TimeData().time; }
double Time::unscaledTime() { return Runtime::Current().TimeData().unscaledTime; }
double Time::realtimeSinceStartup() { return Runtime::Current().RealtimeSinceStartup(); }
std::int64_t Time::frameCount() { return Runtime::Current().TimeData().frameCount; }

} // namespace engine
