#pragma once
// Touch and mouse input from SDL events, as a TouchSource for TouchInput.
//
// Fingers: SDL's normalised 0..1 coordinates become pixels of the drawable, y flipped so the
// origin is at the bottom-left. Each finger gets the lowest small id not in use, so ids stay
// below the number of fingers down (SDL's own ids are large and device-specific).
// The mouse: its buttons feed the mouse state, and the left button also acts as a finger (id 0
// when no other finger is down), so the game plays with a mouse on the desktop. Mouse
// positions come in window points and are scaled to drawable pixels.
// SDL's synthetic events (mouse events made from touches, touches made from the mouse) are
// ignored, so one contact never shows twice. Losing focus or going to the background cancels
// every finger and releases the mouse buttons, since their lifts would never arrive.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/platform/TouchSource.h"

namespace Engine {

class SdlWindow;

class SdlInput : public TouchSource {
public:
    SdlInput();
    ~SdlInput() override;

    // A source fed by the window's events; sizes follow the window. The window may close
    // before or after the source goes: neither keeps the other alive.
    static std::unique_ptr<SdlInput> Attach(SdlWindow& window);

    // One SDL event (the window's listener calls this; tests feed events directly).
    void HandleEvent(const SDL_Event& event);
    // Drawable size in pixels and window size in points (the mouse reports points).
    void SetSizes(int pixelWidth, int pixelHeight, int pointWidth, int pointHeight);

    void Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Engine
