/*
 * Turns SDL finger, mouse and key events into the engine's input. Touch and mouse events are
 * converted to drawable pixels and queued in State until Poll hands them over, while keys go
 * straight to KeyboardInput. A slot exists for each contact that is down, and its id ties together
 * the Down, Move and Up or Cancel events of that contact. Positions depend on the current sizes,
 * which the listener made by Attach refreshes ahead of each event and SetSizes supplies when
 * events are fed by hand.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>

#include "engine/platform/Keyboard.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Engine {

namespace {
// The keys the game knows; any other is KeyCode::None.
KeyCode KeyFromSdl(SDL_Keycode k) {
    // Letters and digits map by offset: SDLK_c is two past SDLK_a, so it gives the value two past
    // KeyCode::A. This relies on KeyCode keeping its letters, and its digits, consecutive and in
    // order.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}
}  // namespace

struct SdlInput::State {
    // One contact that is currently down. A finger is identified by touch and finger together; the
    // mouse's slot leaves both at 0 and is told apart by isMouse.
    struct Slot {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        bool isMouse = false;
        int id = 0;
        Vector2 position;
    };

    std::vector<Slot> slots;
    std::vector<TouchEvent> touches;
    std::vector<MouseEvent> mouse;
    // Used to drop repeated presses and stray releases, and to know which buttons CancelAll has to
    // release.
    unsigned heldButtons = 0;  // bit per mouse button, 0 left
    Vector2 mousePosition;
    // The point sizes are divisors in MousePixels, so they start at 1 and every setter clamps them
    // to at least 1.
    float pixelW = 1, pixelH = 1, pointW = 1, pointH = 1;

    State() {
        slots.reserve(16);
        touches.reserve(256);
        mouse.reserve(256);
    }

    // Tries ids upward from 0 until no slot holds one. With ids 0 and 2 in use it returns 1, so a
    // lifted finger's id is taken again by the next contact.
    int FreeId() const {
        for (int id = 0;; ++id)
            if (std::none_of(slots.begin(), slots.end(),
                             [id](const Slot& s) { return s.id == id; }))
                return id;
    }
    // For the mouse the touch and finger arguments are ignored, as it has at most one slot. The
    // pointer refers into slots, so adding or removing a slot invalidates it.
    Slot* Find(bool isMouse, SDL_TouchID touch = 0, SDL_FingerID finger = 0) {
        for (Slot& s : slots)
            if (s.isMouse == isMouse && (isMouse || (s.touch == touch && s.finger == finger)))
                return &s;
        return nullptr;
    }
    void Remove(const Slot* slot) { slots.erase(slots.begin() + (slot - slots.data())); }

    // SDL's y runs downward from the top: on a drawable 1920 pixels high, y = 0.25 becomes 0.75 *
    // 1920 = 1440 from the bottom.
    Vector2 FingerPixels(float x, float y) const { return {x * pixelW, (1.0f - y) * pixelH}; }
    // Scales points to pixels and then flips y. With a 540x960 window on a 1080x1920 drawable, the
    // point (100, 200) becomes (200, 1920 - 400) = (200, 1520).
    Vector2 MousePixels(int x, int y) const {
        return {static_cast<float>(x) * pixelW / pointW,
                pixelH - static_cast<float>(y) * pixelH / pointH};
    }

    void Finger(TouchEventType type, const SDL_TouchFingerEvent& f) {
        if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made from the mouse, handled as such
        Vector2 at = FingerPixels(f.x, f.y);
        Slot* slot = Find(false, f.touchId, f.fingerId);
        if (type == TouchEventType::Down) {
            // A second Down for a finger already held keeps its slot and id, and is still queued
            // as a Down at the new position.
            if (!slot) {
                slots.push_back({f.touchId, f.fingerId, false, FreeId(), at});
                slot = &slots.back();
            }
        } else if (!slot) {
            return;  // a finger that went down before we listened
        }
        slot->position = at;
        touches.push_back({type, slot->id, at});
        // Removal comes last because the queued event reads the id from the slot; afterwards the
        // id is free for the next contact.
        if (type == TouchEventType::Up) Remove(slot);
    }

    static int Button(Uint8 sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT:
                return 0;
            case SDL_BUTTON_RIGHT:
                return 1;
            case SDL_BUTTON_MIDDLE:
                return 2;
            case SDL_BUTTON_X1:
                return 3;
            case SDL_BUTTON_X2:
                return 4;
        }
        return -1;
    }

    void MouseButton(bool down, const SDL_MouseButtonEvent& b) {
        if (b.which == SDL_TOUCH_MOUSEID) return;  // made from a touch, already a finger
        int button = Button(b.button);
        if (button < 0) return;
        mousePosition = MousePixels(b.x, b.y);
        unsigned bit = 1u << button;
        // The bit says whether the button is already in the reported state. After CancelAll has
        // cleared the bits, the real release that may follow ends here, so listeners get one
        // ButtonUp per press.
        if (down == ((heldButtons & bit) != 0)) return;  // repeated press or stray release
        heldButtons = down ? heldButtons | bit : heldButtons & ~bit;
        mouse.push_back(
            {down ? MouseEventType::ButtonDown : MouseEventType::ButtonUp, button, mousePosition});
        // Only the left button doubles as a finger. Its mouse event is already queued, so the same
        // press appears in both lists.
        if (button != 0) return;
        if (down) {
            slots.push_back({0, 0, true, FreeId(), mousePosition});
            touches.push_back({TouchEventType::Down, slots.back().id, mousePosition});
        } else if (Slot* slot = Find(true)) {
            touches.push_back({TouchEventType::Up, slot->id, mousePosition});
            Remove(slot);
        }
    }

    void MouseMotion(const SDL_MouseMotionEvent& m) {
        if (m.which == SDL_TOUCH_MOUSEID) return;
        mousePosition = MousePixels(m.x, m.y);
        mouse.push_back({MouseEventType::Move, 0, mousePosition});
        // The slot exists only while the left button is down, so hovering yields mouse moves but
        // no touch moves.
        if (Slot* slot = Find(true)) {
            slot->position = mousePosition;
            touches.push_back({TouchEventType::Move, slot->id, mousePosition});
        }
    }

    // Ends each contact at its last known position and releases each held button: with left and
    // right down, heldButtons is 3 and ButtonUp is queued for 0 and 1. With the slots gone, later
    // motion or lift events of those fingers find no slot and are dropped.
    void CancelAll() {
        for (const Slot& s : slots) touches.push_back({TouchEventType::Cancel, s.id, s.position});
        slots.clear();
        for (int button = 0; button < 5; ++button)
            if (heldButtons & (1u << button))
                mouse.push_back({MouseEventType::ButtonUp, button, mousePosition});
        heldButtons = 0;
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_FINGERDOWN:
                Finger(TouchEventType::Down, e.tfinger);
                break;
            case SDL_FINGERMOTION:
                Finger(TouchEventType::Move, e.tfinger);
                break;
            case SDL_FINGERUP:
                Finger(TouchEventType::Up, e.tfinger);
                break;
            case SDL_MOUSEBUTTONDOWN:
                MouseButton(true, e.button);
                break;
            case SDL_MOUSEBUTTONUP:
                MouseButton(false, e.button);
                break;
            case SDL_MOUSEMOTION:
                MouseMotion(e.motion);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Held keys repeat; only the first press and the release count.
                if (!e.key.repeat)
                    KeyboardInput::Send(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                CancelAll();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
                break;
            default:
                break;
        }
    }
};

SdlInput::SdlInput() : state_(std::make_shared<State>()) {}
SdlInput::~SdlInput() = default;

std::unique_ptr<SdlInput> SdlInput::Attach(SdlWindow& window) {
    auto input = std::make_unique<SdlInput>();
    std::weak_ptr<State> weak = input->state_;
    // The listener is owned by the window, so the window is alive whenever it runs; the state
    // is only borrowed, so a source that has gone simply stops hearing events.
    SdlWindow* w = &window;
    window.AddEventListener([weak, w](const SDL_Event& e) {
        std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        // Sizes are read again for each event, so positions follow a resized window without a
        // separate notification. A size of 0 is raised to 1 to keep the divisions valid.
        state->pixelW = static_cast<float>(std::max(1, w->drawableWidth()));
        state->pixelH = static_cast<float>(std::max(1, w->drawableHeight()));
        state->pointW = static_cast<float>(std::max(1, w->windowWidth()));
        state->pointH = static_cast<float>(std::max(1, w->windowHeight()));
        state->Handle(e);
    });
    return input;
}

void SdlInput::HandleEvent(const SDL_Event& event) { state_->Handle(event); }

void SdlInput::SetSizes(int pixelWidth, int pixelHeight, int pointWidth, int pointHeight) {
    state_->pixelW = static_cast<float>(std::max(1, pixelWidth));
    state_->pixelH = static_cast<float>(std::max(1, pixelHeight));
    state_->pointW = static_cast<float>(std::max(1, pointWidth));
    state_->pointH = static_cast<float>(std::max(1, pointHeight));
}

// Appends to the caller's lists without clearing them, in the order the events arrived, then
// empties the queues so each event is delivered once. Clearing keeps the reserved capacity for the
// next frame.
void SdlInput::Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) {
    touches.insert(touches.end(), state_->touches.begin(), state_->touches.end());
    state_->touches.clear();
    mouse.insert(mouse.end(), state_->mouse.begin(), state_->mouse.end());
    state_->mouse.clear();
}

}  // namespace Engine
