#pragma once
// Keeps the frame loop at Application::targetFrameRate. With vsync doing the waiting (no
// target, or a target that matches the display), it only watches that swaps really wait;
// otherwise it sleeps to the next frame's deadline. No target and no working vsync: 60 fps.
#include <chrono>

namespace Engine {

class FramePacer {
public:
    using clock = std::chrono::steady_clock;
    // refreshRate in Hz, 0 when unknown.
    FramePacer(bool vsync, int refreshRate);

    // Call once per frame after presenting it; returns when the next frame should start.
    void Wait();

    // The rate this frame aims at (frames per second), as chosen for the current target.
    int effectiveRate() const;
    bool relyingOnVsync() const;

    static constexpr int kFallbackRate = 60;

private:
    bool vsync_;
    int refresh_;
    clock::time_point deadline_{};
    clock::time_point last_{};
    // Frames seen far faster than the display refreshes: the swap does not wait after all.
    int fastFrames_ = 0;
    bool vsyncBroken_ = false;
};

}  // namespace Engine
