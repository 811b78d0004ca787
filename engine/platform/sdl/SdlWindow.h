#pragma once
// The game's window and its OpenGL context (SDL2). Opening sets Screen to the drawable size;
// resizes update it. Every SDL event is handed to the listeners (touch and mouse input, audio
// device changes ...) before the window itself reacts to it.
//
// Context: OpenGL 3.3 core, else OpenGL ES 3.0 (the shaders are written for both). Works
// without a display server through SDL's "offscreen" video driver (EGL + Mesa).
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct WindowOptions {
    int width = 540;  // in window points; the drawable may have more pixels (high DPI)
    int height = 960;
    std::string title = "Brisk";
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    // Ask for OpenGL ES 3.0 instead of desktop GL 3.3 core.
    bool gles = false;
    bool hidden = false;
    // Multisampled anti-aliasing: samples per pixel (0 off). Where the GL cannot give it, the
    // window opens without; samples() tells what was granted.
    int samples = 0;
};

class SdlWindow {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    // Null on failure, with a one-line reason in *error (no display, no GL context ...).
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Listeners see events in the order they were added; the id removes one. Adding or
    // removing from inside a listener takes effect from the next event.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    // Handles every pending event; false once the window has been asked to close.
    bool PumpEvents();
    bool closeRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    void SwapBuffers();
    // Whether swapping waits for the display's refresh (vsync could be turned on).
    bool vsync() const { return vsync_; }
    // Samples per pixel of the window's framebuffer (0: not multisampled).
    int samples() const { return samples_; }
    // Display refresh rate in Hz, 0 when unknown.
    int refreshRate() const;

    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    // Drawable pixels per window point (2 on a typical high-DPI display), for mouse positions.
    float pixelScale() const;
    bool isGles() const { return gles_; }
    const std::string& videoDriver() const { return driver_; }

    SDL_Window* native() const { return window_; }
    SDL_GLContext glContext() const { return context_; }

private:
    SdlWindow() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int samples_ = 0;
    bool vsync_ = false;
    bool gles_ = false;
    bool closeRequested_ = false;
    int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0;
    std::string driver_;
    struct Listener {
        int id;
        EventListener fn;
    };
    std::vector<Listener> listeners_;
    std::vector<Listener> snapshot_;
    int nextId_ = 1;
};

}  // namespace Engine
