#pragma once
// The windowed frame loop: window events, one world frame (which renders through the world's
// RenderSystem), optional screenshot, present, then wait for the next frame's time.
#include <functional>
#include <string>

namespace Engine {

class World;
class SdlWindow;
class GlRenderer;

struct FrameLoopOptions {
    int frames = -1;  // stop after this many frames; -1: until the window closes
    std::string screenshotPath;
    int screenshotFrame = 60;  // 1 is the first frame
    bool pace = true;          // hold Application::targetFrameRate (off: as fast as possible)
    // Around each frame's work: before its window events, and once it is shown (or captured);
    // the pacing wait falls outside. For frame timing; either may be empty.
    std::function<void()> onFrameStart;
    std::function<void()> onFrameShown;
};

class SdlFrameLoop {
public:
    // Returns the exit status: 0, or 1 when the screenshot could not be written or the loop
    // ended before the screenshot frame. SDL_APP_WILLENTERBACKGROUND raises
    // Application::OnWillEnterBackground; Application::OnQuitting is raised once as the loop
    // ends (or on SDL_APP_TERMINATING), while the world is still whole.
    static int Run(World& world, SdlWindow& window, GlRenderer& renderer,
                   const FrameLoopOptions& options);
};

}  // namespace Engine
