/*
 * Holds no state of its own: each call reads or sets the clocks kept by the one Runtime.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() { return Runtime::Get().deltaTime; }
float Time::unscaledDeltaTime() { return Runtime::Get().unscaledDeltaTime; }
// Narrowed from a double: past 8192 s a float moves in steps of about 0.001 s, so fine timing
// needs timeAsDouble.
float Time::time() { return float(Runtime::Get().gameTime); }
double Time::timeAsDouble() { return Runtime::Get().gameTime; }
float Time::unscaledTime() { return float(Runtime::Get().realTime); }
float Time::timeScale() { return Runtime::Get().timeScale; }
// A negative scale is stored as 0; there is no upper limit.
void Time::SetTimeScale(float scale) { Runtime::Get().timeScale = scale < 0.0f ? 0.0f : scale; }
long long Time::frameCount() { return Runtime::Get().FrameCount(); }

}  // namespace engine
