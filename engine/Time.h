#pragma once
// Frame time of the current world. deltaTime is scaled by timeScale and clamped by
// maximumDeltaTime; inside FixedUpdate it reads fixedDeltaTime. Unscaled values ignore the
// time scale; realtimeSinceStartup follows the clock and never goes back.
namespace Engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    // Values below 0 or not finite are taken as 0.
    static void SetTimeScale(float scale);
    // Physics step length in seconds (0.02 by default); kept within 0.0001..1.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int frameCount();
    static bool inFixedTimeStep();
};

// The state behind Time, owned by the World.
struct TimeState {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedAccumulator = 0;
    int frameCount = 0;
    bool inFixedStep = false;
    // A long frame runs at most this many fixed steps; the backlog beyond it is dropped so a
    // hitch cannot snowball into ever longer frames.
    static constexpr int kMaxFixedStepsPerFrame = 20;
};

}  // namespace Engine
