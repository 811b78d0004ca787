#pragma once
// What a widget learns about one pointer (a finger, or the mouse's left button) when an event
// reaches it. Positions are in canvas units (origin bottom-left, 1920 units = screen height).
// The event system keeps one per pointer from press to release; handlers get it by reference
// for the length of the call.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Vector2.h"

namespace Engine::UI {

struct PointerEventData {
    // The mouse reads as this id; fingers keep their touch's fingerId (0, 1, ...).
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    Vector2 position;       // now
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the press began
    int clickCount = 1;     // 2 for the second quick tap, and so on

    // The widget under the pointer now (the raycast hit), and the handlers chosen at the press.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> rawPointerPress;  // the raycast hit at the press
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> pointerDrag;      // the object that takes drags from this press

    bool pressed = false;   // down, and the press was seen by the event system
    bool dragging = false;  // moved past the drag threshold (or dragging without one)
    // Still a tap: no drag has begun since the press. A release over the press object clicks.
    bool eligibleForClick = false;
    // A drag handler may clear it when the press arrives to start dragging at the first move
    // (a slider follows the finger at once; a scroll view waits for the threshold).
    bool useDragThreshold = true;
};

}  // namespace Engine::UI
