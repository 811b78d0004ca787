#include "engine/platform/web/WebFrameLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/Application.h"
#include "engine/World.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/portable/WebFrameSkipper.h"

namespace Engine {

namespace {

struct Loop {
    World* world = nullptr;
    WebCanvas* canvas = nullptr;
    std::function<void(double)> onFrame;
    WebFrameSkipper skipper;
    bool quit = false;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void Frame() {
    Loop& loop = TheLoop();
    const double start = emscripten_get_now();
    if (!loop.skipper.ShouldStep(start, Application::targetFrameRate())) return;
    // Only a frame that draws picks up a resize: resizing clears the canvas.
    loop.canvas->Sync();
    loop.world->Step();
    if (loop.onFrame) loop.onFrame(emscripten_get_now() - start);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden) Application::OnWillEnterBackground.Raise();
    return EM_FALSE;
}

const char* OnUnload(int, const void*, void*) {
    Loop& loop = TheLoop();
    if (!loop.quit) {
        loop.quit = true;
        Application::OnQuitting.Raise();
    }
    return nullptr;  // no "leave this page?" prompt
}

}  // namespace

void WebFrameLoop::Start(World& world, WebCanvas& canvas, std::function<void(double)> onFrame) {
    Loop& loop = TheLoop();
    loop.world = &world;
    loop.canvas = &canvas;
    loop.onFrame = std::move(onFrame);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnUnload);
    // 0 fps: the browser's animation frames; false: main returns, the page keeps running.
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
}

}  // namespace Engine
