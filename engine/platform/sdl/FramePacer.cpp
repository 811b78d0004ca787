#include "engine/platform/sdl/FramePacer.h"

#include <cstdlib>
#include <thread>

#include "engine/Application.h"

namespace Engine {

FramePacer::FramePacer(bool vsync, int refreshRate) : vsync_(vsync), refresh_(refreshRate) {}

bool FramePacer::relyingOnVsync() const {
    if (!vsync_ || vsyncBroken_) return false;
    int target = Application::targetFrameRate();
    // A target the display cannot reach or just matches is the display's own rate.
    return target <= 0 || (refresh_ > 0 && target >= refresh_ - 1);
}

int FramePacer::effectiveRate() const {
    int target = Application::targetFrameRate();
    if (relyingOnVsync()) return refresh_ > 0 ? refresh_ : kFallbackRate;
    return target > 0 ? target : (refresh_ > 0 ? refresh_ : kFallbackRate);
}

void FramePacer::Wait() {
    const clock::time_point now = clock::now();
    if (relyingOnVsync()) {
        // Half the refresh period or less between swaps, many times running: vsync is not real
        // (offscreen and some remote displays accept the swap interval but never wait).
        int hz = refresh_ > 0 ? refresh_ : kFallbackRate;
        auto half = std::chrono::duration<double>(0.5 / hz);
        if (last_ != clock::time_point{} && now - last_ < half) {
            if (++fastFrames_ >= 30) vsyncBroken_ = true;
        } else {
            fastFrames_ = 0;
        }
        last_ = now;
        deadline_ = now;
        return;
    }
    auto period = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(1.0 / effectiveRate()));
    deadline_ += period;
    // After a long frame, start afresh instead of racing to catch up.
    if (deadline_ < now - period || deadline_ > now + 2 * period) deadline_ = now + period;
    std::this_thread::sleep_until(deadline_);
    last_ = clock::now();
}

}  // namespace Engine
