#include <chrono>
#include <cstdio>
#include "engine/platform/sdl/SdlFrameLoop.h"

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Engine {

int SdlFrameLoop::Run(World& world, SdlWindow& window, GlRenderer& renderer,
                      const FrameLoopOptions& o) {
    FramePacer pacer(window.vsync(), window.refreshRate());
    const bool wantShot = !o.screenshotPath.empty();
    for (int frame = 0; o.frames < 0 || frame < o.frames;) {
        auto T0 = std::chrono::steady_clock::now();
        if (o.onFrameStart) o.onFrameStart();
        // One frame in flight at most: this frame's input is read once the last one is drawn.
        renderer.WaitForPreviousFrame();
        auto T1 = std::chrono::steady_clock::now();
        if (!window.PumpEvents()) break;
        world.Step();
        auto T2 = std::chrono::steady_clock::now();
        ++frame;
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
        {auto T3 = std::chrono::steady_clock::now(); auto ms=[](auto a, auto b){return std::chrono::duration<double,std::milli>(b-a).count();};
         if (ms(T0,T3) > 30) std::fprintf(stderr, "LONG frame %d total %.1f wait %.1f step %.1f swap %.1f\n", frame, ms(T0,T3), ms(T0,T1), ms(T1,T2), ms(T2,T3));}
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
