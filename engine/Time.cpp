/*
 * Serves engine time from one TimeState, which belongs to the current World and is looked up again
 * on each call. Setters filter their input, so non-finite values are not stored. During a fixed
 * step, deltaTime and time read the fixed-step values instead.
 */
#include "engine/Time.h"

#include <cmath>

#include "engine/World.h"

namespace Engine {

namespace {
TimeState& T() { return World::current().time(); }
}  // namespace

float Time::deltaTime() {
    const TimeState& t = T();
    return t.inFixedStep ? t.fixedDeltaTime : static_cast<float>(t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::time() {
    const TimeState& t = T();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
// A float has 24 significant bits: past 131072 seconds (about 36 hours) it moves in steps of 1/64
// second, which the double avoids.
double Time::realtimeSinceStartupAsDouble() { return T().realtimeSinceStartup; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) {
    T().timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    // For example, 0 is stored as 0.0001 and 5 as 1.
    T().fixedDeltaTime = seconds < 0.0001f ? 0.0001f : (seconds > 1.0f ? 1.0f : seconds);
}
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0) T().maximumDeltaTime = seconds;
}
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace Engine
