#pragma once
// The browser's frame loop, driven by the display's animation frames (requestAnimationFrame),
// so the page pauses while its tab is hidden. Each animation frame steps the world once, or
// skips, as WebFrameSkipper decides to hold Application::targetFrameRate (the display's rate
// when there is none). The browser shows the canvas after each frame; there is no swap.
//
// Going hidden raises Application::OnWillEnterBackground (the moment to save: a hidden tab may
// be closed without another frame); the page unloading raises Application::OnQuitting once.
#include <functional>

namespace Engine {

class World;
class WebCanvas;

class WebFrameLoop {
public:
    // Runs `world` on `canvas` from now on and returns to the browser at once; both must live
    // as long as the page. `onFrame`, if set, runs after each frame with the milliseconds the
    // frame's own work took (the wait for the next animation frame left out); skipped animation
    // frames do not count.
    static void Start(World& world, WebCanvas& canvas, std::function<void(double)> onFrame = {});
};

}  // namespace Engine
