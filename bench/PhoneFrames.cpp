/*
 * Runs a caller's scene against a real GL context and times its frames. The window comes first,
 * then the renderer, then the world that takes ownership of it, and they go in reverse order. If
 * the window or renderer can't be made, the benchmark is skipped before the scene is built.
 */
#include "PhoneFrames.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderSystem.h"

namespace BenchPhone {

using namespace Engine;

void RunFrames(benchmark::State& state, const char* name, const std::function<void()>& build,
               const std::function<void()>& beforeFrame, bool bands) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The final 0 keeps a thread count already set in the environment, while the driver above is
    // always overwritten.
    setenv("LP_NUM_THREADS", "2", 0);
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.highDpi = false;
    o.vsync = false;
    std::string error;
    auto window = SdlWindow::Open(o, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    auto r = GlRenderer::Create(window->isGles(), &error);
    if (!r) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The world takes over r below, so this plain pointer is valid only inside the block, where
    // the counters are read.
    GlRenderer* gl = r.get();
    gl->SetViewportBands(bands);
    {
        auto world = std::make_unique<World>();
        world->AddSystem(std::make_unique<RenderSystem>(std::move(r)));
        build();
        auto frame = [&] {
            beforeFrame();
            world->Step();
            gl->Finish();
        };
        for (int i = 0; i < 5; ++i) frame();  // uploads and warm-up
        if (const char* dir = std::getenv("BRISK_BENCH_SCREENSHOT"))
            Screenshot::Capture(*gl, kWidth, kHeight, std::string(dir) + "/" + name + ".png");
        for (auto _ : state) frame();
        state.counters["draws"] = gl->lastDrawCalls();
        state.counters["pixels"] = gl->lastCanvasPixels();
    }
    // A benchmark that chose its canvas size leaves the next one the default.
    Canvas2D::SetCanvasSize({0, 0});
    // The world and renderer are already gone here, so they never outlive the window's context.
    window.reset();
}

}  // namespace BenchPhone
