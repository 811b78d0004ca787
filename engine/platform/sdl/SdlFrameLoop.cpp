#include "engine/platform/sdl/SdlFrameLoop.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/platform/sdl/FrameCapture.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Engine {

namespace {

// Forwards the system's lifecycle events to Application while the loop runs, and raises
// OnQuitting once when it ends, however it ends.
class LifecycleRelay {
public:
    explicit LifecycleRelay(SdlWindow& window) : window_(window) {
        id_ = window_.AddEventListener([this](const SDL_Event& e) {
            if (e.type == SDL_APP_WILLENTERBACKGROUND) Application::OnWillEnterBackground.Raise();
            if (e.type == SDL_APP_TERMINATING) {
                Quit();
                window_.RequestClose();
            }
        });
    }
    ~LifecycleRelay() {
        window_.RemoveEventListener(id_);
        Quit();
    }
    LifecycleRelay(const LifecycleRelay&) = delete;
    LifecycleRelay& operator=(const LifecycleRelay&) = delete;

private:
    void Quit() {
        if (quit_) return;
        quit_ = true;
        Application::OnQuitting.Raise();
    }
    SdlWindow& window_;
    int id_ = 0;
    bool quit_ = false;
};

}  // namespace

int SdlFrameLoop::Run(World& world, SdlWindow& window, GlRenderer& renderer,
                      const FrameLoopOptions& o) {
    LifecycleRelay lifecycle(window);
    FramePacer pacer(window.vsync(), window.refreshRate());
    const bool wantShot = !o.screenshotPath.empty();
    for (int frame = 0; o.frames < 0 || frame < o.frames;) {
        if (o.onFrameStart) o.onFrameStart();
        // One frame in flight at most: this frame's input is read once the last one is drawn.
        renderer.WaitForPreviousFrame();
        if (!window.PumpEvents()) break;
        // A running capture steps the game by its own fixed time and takes the drawn frame.
        FrameCapture::StepWorld(world);
        ++frame;
        FrameCapture::TakeFrame(renderer, window.drawableWidth(), window.drawableHeight());
        if (wantShot && frame >= o.screenshotFrame) {
            // Read before presenting: the back buffer holds this frame until the swap.
            bool ok = Screenshot::Capture(renderer, window.drawableWidth(), window.drawableHeight(),
                                          o.screenshotPath);
            if (o.onFrameShown) o.onFrameShown();
            if (ok)
                Debug::Log("screenshot of frame " + std::to_string(frame) + " written to " +
                           o.screenshotPath);
            return ok ? 0 : 1;
        }
        window.SwapBuffers();
        renderer.EndFrame();
        if (o.onFrameShown) o.onFrameShown();
        if (o.pace) pacer.Wait();
    }
    if (wantShot) {
        Debug::LogError("the game stopped before frame " + std::to_string(o.screenshotFrame) +
                        "; no screenshot written");
        return 1;
    }
    return 0;
}

}  // namespace Engine
