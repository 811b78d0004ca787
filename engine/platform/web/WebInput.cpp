#include "engine/platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/platform/web/WebCanvas.h"

namespace Engine {

struct WebInput::State {
    struct Slot {
        long identifier = 0;  // the browser's touch identifier
        bool isMouse = false;
        int id = 0;
        Vector2 position;
    };

    const WebCanvas& canvas;
    std::vector<Slot> slots;
    std::vector<TouchEvent> touches;
    std::vector<MouseEvent> mouse;
    unsigned heldButtons = 0;  // bit per mouse button, 0 left
    Vector2 mousePosition;

    explicit State(const WebCanvas& c) : canvas(c) {
        slots.reserve(16);
        touches.reserve(256);
        mouse.reserve(256);
    }

    int FreeId() const {
        for (int id = 0;; ++id)
            if (std::none_of(slots.begin(), slots.end(),
                             [id](const Slot& s) { return s.id == id; }))
                return id;
    }
    Slot* Find(bool isMouse, long identifier = 0) {
        for (Slot& s : slots)
            if (s.isMouse == isMouse && (isMouse || s.identifier == identifier)) return &s;
        return nullptr;
    }
    void Remove(const Slot* slot) { slots.erase(slots.begin() + (slot - slots.data())); }

    Vector2 Pixels(double cssX, double cssY) const {
        const double r = canvas.pixelRatio();
        return {static_cast<float>(cssX * r),
                static_cast<float>(canvas.drawableHeight() - cssY * r)};
    }

    void Touch(TouchEventType type, const EmscriptenTouchEvent& e) {
        for (int i = 0; i < e.numTouches; ++i) {
            const EmscriptenTouchPoint& t = e.touches[i];
            if (!t.isChanged) continue;
            Vector2 at = Pixels(t.targetX, t.targetY);
            Slot* slot = Find(false, t.identifier);
            if (type == TouchEventType::Down) {
                if (!slot) {
                    slots.push_back({t.identifier, false, FreeId(), at});
                    slot = &slots.back();
                }
            } else if (!slot) {
                continue;  // a finger that went down before we listened
            }
            slot->position = at;
            touches.push_back({type, slot->id, at});
            if (type == TouchEventType::Up || type == TouchEventType::Cancel) Remove(slot);
        }
    }

    void MouseButton(bool down, const EmscriptenMouseEvent& e) {
        // DOM buttons: 0 left, 1 middle, 2 right; ours: 0 left, 1 right, 2 middle.
        static constexpr int kButtons[] = {0, 2, 1, 3, 4};
        if (e.button < 0 || e.button > 4) return;
        const int button = kButtons[e.button];
        mousePosition = Pixels(e.targetX, e.targetY);
        const unsigned bit = 1u << button;
        if (down == ((heldButtons & bit) != 0)) return;  // repeated press or stray release
        heldButtons = down ? heldButtons | bit : heldButtons & ~bit;
        mouse.push_back(
            {down ? MouseEventType::ButtonDown : MouseEventType::ButtonUp, button, mousePosition});
        if (button != 0) return;
        if (down) {
            slots.push_back({0, true, FreeId(), mousePosition});
            touches.push_back({TouchEventType::Down, slots.back().id, mousePosition});
        } else if (Slot* slot = Find(true)) {
            touches.push_back({TouchEventType::Up, slot->id, mousePosition});
            Remove(slot);
        }
    }

    void MouseMove(const EmscriptenMouseEvent& e) {
        mousePosition = Pixels(e.targetX, e.targetY);
        mouse.push_back({MouseEventType::Move, 0, mousePosition});
        if (Slot* slot = Find(true)) {
            slot->position = mousePosition;
            touches.push_back({TouchEventType::Move, slot->id, mousePosition});
        }
    }

    void CancelAll() {
        for (const Slot& s : slots) touches.push_back({TouchEventType::Cancel, s.id, s.position});
        slots.clear();
        for (int button = 0; button < 5; ++button)
            if (heldButtons & (1u << button))
                mouse.push_back({MouseEventType::ButtonUp, button, mousePosition});
        heldButtons = 0;
    }
};

namespace {

using State = WebInput::State;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* s = static_cast<State*>(user);
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            s->Touch(TouchEventType::Down, *e);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            s->Touch(TouchEventType::Move, *e);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            s->Touch(TouchEventType::Up, *e);
            break;
        default:
            s->Touch(TouchEventType::Cancel, *e);
            break;
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* s = static_cast<State*>(user);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        s->MouseButton(true, *e);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP)
        s->MouseButton(false, *e);
    else
        s->MouseMove(*e);
    return EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<State*>(user)->CancelAll();
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput(const WebCanvas& canvas) : state_(std::make_unique<State>(canvas)) {
    const char* target = canvas.selector().c_str();
    State* s = state_.get();
    emscripten_set_touchstart_callback(target, s, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, s, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, s, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, s, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, s, EM_TRUE, OnMouse);
    // Moves and releases are heard on the whole page, so a drag that leaves the canvas
    // still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_TRUE, OnMouse);
    // The frame loop reports the page going hidden.
    Application::OnWillEnterBackground.Add(state_.get(), &State::CancelAll);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnBlur);
}

WebInput::~WebInput() {
    const char* target = state_->canvas.selector().c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    Application::OnWillEnterBackground.Remove(state_.get(), &State::CancelAll);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void WebInput::Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) {
    touches.insert(touches.end(), state_->touches.begin(), state_->touches.end());
    state_->touches.clear();
    mouse.insert(mouse.end(), state_->mouse.begin(), state_->mouse.end());
    state_->mouse.clear();
}

}  // namespace Engine
