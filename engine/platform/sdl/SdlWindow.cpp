/*
 * Opens an SDL window with an OpenGL context, passes events on to listeners and keeps Screen's
 * resolution and density in step with the window. Open tries the context kinds in order and
 * returns with the first that works made current and the sizes read. From then on PumpEvents
 * drives the object: listeners get each event first, then close requests set a flag and size or
 * display changes go through RefreshSize. The destructor undoes Open in reverse: context, window,
 * video subsystem.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Screen.h"

namespace Engine {
namespace {

// Must run before SDL_CreateWindow, since the window's pixel format is chosen from these
// attributes. They are global and persist, so the reset keeps a failed multisampled attempt from
// carrying its settings into the next one.
void RequestContext(bool gles, int samples) {
    SDL_GL_ResetAttributes();
    if (samples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    }
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the ground shadow needs it
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& o, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Unless a driver is asked for by name, SDL falls back to its invisible offscreen driver
    // when there is no display: the game would run unseen. Say so instead; and on desktop Linux
    // check first, so the display libraries do not print their own complaints.
    const char* forced = SDL_getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not set.
    const bool chosen = forced && *forced;
#if defined(__linux__) && !defined(__ANDROID__)
    if (!chosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    // Only the display systems that are advertised, so a stale one fails quietly.
    if (!chosen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display to open a window on (") + SDL_GetError() + ")");
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!chosen && (driver == "offscreen" || driver == "dummy")) {
        // No SdlWindow exists yet whose destructor would do this, so the successful init above is
        // balanced by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display to open a window on");
    }

    // From here the object's destructor quits the video subsystem, whichever way Open returns.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->driver_ = driver;
    Uint32 flags = SDL_WINDOW_OPENGL | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

    // Desktop GL first (unless asked for ES), then the other kind.
    std::string lastError;
    // With multisampling asked for, each kind is tried with it first.
    struct Attempt {
        bool gles;
        int samples;
    };
    // With desktop GL preferred and 4 samples asked for, the order is desktop with 4, desktop with
    // 0, ES with 4, ES with 0. Losing multisampling is thus preferred to changing the kind of
    // context.
    std::vector<Attempt> attempts;
    for (bool gles : {o.gles, !o.gles}) {
        if (o.samples > 0) attempts.push_back({gles, o.samples});
        attempts.push_back({gles, 0});
    }
    for (const Attempt& a : attempts) {
        const bool gles = a.gles;
        RequestContext(gles, a.samples);
        w->window_ =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, o.width), std::max(1, o.height), flags);
        if (!w->window_) {
            lastError = SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = gles;
            break;
        }
        lastError = SDL_GetError();
        // The window is made anew for each attempt because its pixel format is fixed at creation.
        // Clearing the pointer keeps the destructor from destroying it twice.
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        // The destructor would quit the video subsystem; do it here as no window exists.
        w.reset();
        return fail("cannot create an OpenGL 3.3 or OpenGL ES 3.0 context (" + lastError + ")");
    }
    // The attribute queries and the swap interval below act on the current context, so this comes
    // first.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    int buffers = 0, samples = 0;
    // Reads back what was granted, which can differ from the request; samples_ stays 0 if the
    // framebuffer is not multisampled or a query fails.
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0 &&
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) == 0)
        w->samples_ = samples;
    // True only if vsync was asked for and the driver accepted it, since the frame loop hands this
    // value to its pacer.
    w->vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    w->RefreshSize();
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::AddEventListener(EventListener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void SdlWindow::RemoveEventListener(int id) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
}

bool SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Iterating over a copy lets a listener add or remove listeners, itself included: changing
        // listeners_ during the loop would otherwise invalidate the iteration and could destroy
        // the function being run.
        snapshot_ = listeners_;
        for (const Listener& l : snapshot_) l.fn(e);
        if (e.type == SDL_QUIT) closeRequested_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested_ = true;
                    break;
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    RefreshSize();
                    break;
                default:
                    break;
            }
        }
    }
    // A close request does not cut the loop short; the queue is drained first. The flag is never
    // cleared, so every later call returns false too.
    return !closeRequested_;
}

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// A drawable 1080 wide in a window 540 wide gives 2. A width of 0, as before the first
// RefreshSize, gives 1 instead of dividing by zero.
float SdlWindow::pixelScale() const {
    return windowW_ > 0 ? static_cast<float>(drawableW_) / static_cast<float>(windowW_) : 1.0f;
}

void SdlWindow::RefreshSize() {
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    // Without a usable drawable size, one pixel per point is assumed, which also makes pixelScale
    // 1.
    if (drawableW_ <= 0 || drawableH_ <= 0) {
        drawableW_ = windowW_;
        drawableH_ = windowH_;
    }
    Screen::SetResolution(drawableW_, drawableH_);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // Desktop displays report their density; without one, 96 dpi per point is the usual guess.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0)
        ddpi = 96.0f;
    // Density is taken per point and scaled to drawable pixels: 96 with a pixel scale of 2 gives
    // 192. This needs the sizes read above to be up to date.
    Screen::SetDpi(ddpi * pixelScale());
}

}  // namespace Engine
