#include "engine/platform/web/portable/WebFrameSkipper.h"

namespace Engine {

namespace {
// Intervals longer than this are pauses (hidden tab, debugger), not the display's rate.
constexpr double kPauseMs = 250;
// An interval this much longer than the measured one is a dropped frame, not the display's
// rate; the measure then drifts up slowly, so a display that really slowed down (a power-saving
// mode) is followed within a second or two.
constexpr double kDroppedFrame = 1.5;
constexpr double kDrift = 1.01;
// Weight of each new interval in the running average: timestamps jitter by a millisecond or
// more (timers are coarsened, work before the callback varies), so no single one is trusted.
constexpr double kWeight = 0.1;
}  // namespace

bool WebFrameSkipper::ShouldStep(double nowMs, int targetFps) {
    if (last_ >= 0) {
        const double delta = nowMs - last_;
        const bool pause = delta <= 0 || delta >= kPauseMs;
        if (!pause && interval_ <= 0)
            interval_ = delta;
        else if (!pause && delta < interval_ * kDroppedFrame)
            interval_ += (delta - interval_) * kWeight;
        else if (!pause)
            interval_ *= kDrift;
    }
    last_ = nowMs;
    if (targetFps <= 0) {
        next_ = -1;
        return true;
    }
    const double period = 1000.0 / targetFps;
    // Animation frames arrive a little early or late (timers are coarse, work before the
    // callback varies): a step is due from half a display frame before its time, so that a
    // target of half the display's rate never slips a whole frame.
    const double slack = interval_ * 0.5;
    if (next_ < 0) {
        next_ = nowMs + period;
        return true;
    }
    if (nowMs < next_ - slack) return false;
    // The fraction of a display frame left over is kept, so 45 on 60 Hz averages 45.
    next_ += period;
    if (next_ < nowMs - slack) next_ = nowMs + period;  // fell behind: no catching up
    return true;
}

}  // namespace Engine
