#include "engine/platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/platform/web/WebCanvas.h"

namespace Engine {

namespace {

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebTouchPhase phase = WebTouchPhase::Cancel;
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            phase = WebTouchPhase::Start;
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            phase = WebTouchPhase::Move;
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            phase = WebTouchPhase::End;
            break;
        default:
            break;
    }
    // The listener is on the canvas, so target coordinates are the canvas's own.
    WebTouchPoint points[32];
    const int count = std::clamp(e->numTouches, 0, 32);
    for (int i = 0; i < count; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        points[i] = {t.identifier, static_cast<double>(t.targetX), static_cast<double>(t.targetY),
                     t.isChanged != 0};
    }
    static_cast<WebTouchTranslator*>(user)->OnTouch(phase, points, count);
    return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* t = static_cast<WebTouchTranslator*>(user);
    // Moves and releases are heard on the whole window: canvas coordinates, not the window's.
    const double x = e->canvasX, y = e->canvasY;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        t->OnMouseButton(true, e->button, x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP)
        t->OnMouseButton(false, e->button, x, y);
    else
        t->OnMouseMove(x, y);
    return EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebTouchTranslator*>(user)->CancelAll();
    return EM_FALSE;
}

// Hands the page's touch, mouse and focus events on the canvas to `t`, or (null) stops.
void Listen(const char* target, WebTouchTranslator* t) {
    emscripten_set_touchstart_callback(target, t, EM_TRUE, t ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(target, t, EM_TRUE, t ? OnTouch : nullptr);
    emscripten_set_touchend_callback(target, t, EM_TRUE, t ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(target, t, EM_TRUE, t ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(target, t, EM_TRUE, t ? OnMouse : nullptr);
    // Moves and releases are heard on the whole page, so a drag that leaves the canvas
    // still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, t, EM_TRUE,
                                      t ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, t, EM_TRUE,
                                    t ? OnMouse : nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, t, EM_FALSE, t ? OnBlur : nullptr);
}

}  // namespace

WebInput::WebInput(const WebCanvas& canvas) : canvas_(canvas), translator_(canvas.metrics()) {
    Listen(canvas.selector().c_str(), &translator_);
    // The frame loop reports the page going hidden.
    Application::OnWillEnterBackground.Add(this, &WebInput::CancelAll);
}

WebInput::~WebInput() {
    Listen(canvas_.selector().c_str(), nullptr);
    Application::OnWillEnterBackground.Remove(this, &WebInput::CancelAll);
}

void WebInput::Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) {
    translator_.Drain(touches, mouse);
}

}  // namespace Engine
