#pragma once
// Holds Application::targetFrameRate in a browser, where the frame loop is driven by the
// display's animation frames (60 Hz, 90 or 120 Hz on many phones) and cannot sleep: frames
// come at the display's rate and those not needed for the target are skipped. Kept free of
// the browser so the desktop tests drive it with synthetic timestamps.
//
// A target of 45 on a 60 Hz display steps three frames in four; 30 on 120 Hz one in four; no
// target (-1), or one the display cannot reach, every frame. A long pause (a hidden tab) or a
// game slower than its target starts the cadence afresh instead of racing to catch up.
namespace Engine {

class WebFrameSkipper {
public:
    // Called at each animation frame with its time in milliseconds (performance.now());
    // true when the world steps this frame.
    bool ShouldStep(double nowMs, int targetFps);

    // The display's frame interval as measured (ms; 0 until two frames have been seen).
    double displayIntervalMs() const { return interval_; }

private:
    double last_ = -1;     // time of the previous animation frame
    double next_ = -1;     // when the next step is due; -1: the next frame steps
    double interval_ = 0;  // running average interval between animation frames (ms)
};

}  // namespace Engine
