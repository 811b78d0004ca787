/*
 * Turns browser touch and mouse events into two queues of engine events, one for fingers and one
 * for the mouse, which Drain hands over and empties. The slots are the shared state: a finger
 * takes one when it goes down, its later events look it up there, and its end frees it. The left
 * mouse button takes a slot as well, so a press feeds both queues. Order matters, since a move or
 * end without a slot is dropped.
 */
#include "engine/platform/web/portable/WebTouchTranslator.h"

#include <algorithm>

namespace Engine {

namespace {
// Engine buttons are 0 left, 1 right, 2 middle; the DOM's are 0 left, 1 middle, 2 right.
constexpr int kButtonOfDom[] = {0, 2, 1, 3, 4};
constexpr int kButtons = 5;
}  // namespace

WebTouchTranslator::WebTouchTranslator(const WebCanvasMetrics& metrics) : metrics_(metrics) {
    // Event bursts between two frames stay within these; steady frames allocate nothing.
    slots_.reserve(16);
    touches_.reserve(256);
    mouse_.reserve(256);
}

// Lowest id no slot holds: with 0 and 2 taken it gives 1. The caller adds the slot afterwards.
int WebTouchTranslator::FreeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; }))
            return id;
}

// The mouse has at most one slot, so its identifier is ignored; comparing isMouse first keeps it
// apart from a touch whose identifier is 0.
WebTouchTranslator::Slot* WebTouchTranslator::Find(bool isMouse, long identifier) {
    for (Slot& s : slots_)
        if (s.isMouse == isMouse && (isMouse || s.identifier == identifier)) return &s;
    return nullptr;
}

// Erasing shifts the later slots down, so Slot pointers are stale afterwards; callers read the id
// first.
void WebTouchTranslator::Remove(const Slot* slot) {
    slots_.erase(slots_.begin() + (slot - slots_.data()));
}

void WebTouchTranslator::OnTouch(WebTouchPhase phase, const WebTouchPoint* points, int count) {
    for (int i = 0; i < count; ++i) {
        const WebTouchPoint& p = points[i];
        if (!p.changed) continue;
        const Vector2 at = metrics_.ToPixels(p.x, p.y);
        Slot* slot = Find(false, p.identifier);
        TouchEventType type = TouchEventType::Move;
        switch (phase) {
            case WebTouchPhase::Start:
                // A start for a finger already down (a lost end, then the same identifier
                // again) moves it: the engine never sees one finger go down twice.
                if (!slot) {
                    slots_.push_back({p.identifier, false, FreeId(), at});
                    slot = &slots_.back();
                    type = TouchEventType::Down;
                }
                break;
            case WebTouchPhase::Move:
                break;
            case WebTouchPhase::End:
                type = TouchEventType::Up;
                break;
            case WebTouchPhase::Cancel:
                type = TouchEventType::Cancel;
                break;
        }
        if (!slot) continue;  // a finger that went down before we listened
        // Kept for CancelAll, which is given no position to report.
        slot->position = at;
        touches_.push_back({type, slot->id, at});
        if (type == TouchEventType::Up || type == TouchEventType::Cancel) Remove(slot);
    }
}

void WebTouchTranslator::OnMouseButton(bool down, int domButton, double x, double y) {
    if (domButton < 0 || domButton >= kButtons) return;
    const int button = kButtonOfDom[domButton];
    // Updated before the repeat check, so even an ignored press leaves the latest position for
    // CancelAll's button releases.
    mousePosition_ = metrics_.ToPixels(x, y);
    const unsigned bit = 1u << button;
    if (down == ((heldButtons_ & bit) != 0)) return;  // a repeated press or a stray release
    heldButtons_ = down ? heldButtons_ | bit : heldButtons_ & ~bit;
    mouse_.push_back(
        {down ? MouseEventType::ButtonDown : MouseEventType::ButtonUp, button, mousePosition_});
    if (button != 0) return;
    if (down) {
        slots_.push_back({0, true, FreeId(), mousePosition_});
        touches_.push_back({TouchEventType::Down, slots_.back().id, mousePosition_});
    } else if (Slot* slot = Find(true, 0)) {
        touches_.push_back({TouchEventType::Up, slot->id, mousePosition_});
        Remove(slot);
    }
}

void WebTouchTranslator::OnMouseMove(double x, double y) {
    mousePosition_ = metrics_.ToPixels(x, y);
    mouse_.push_back({MouseEventType::Move, 0, mousePosition_});
    if (Slot* slot = Find(true, 0)) {
        slot->position = mousePosition_;
        touches_.push_back({TouchEventType::Move, slot->id, mousePosition_});
    }
}

// Each finger is cancelled at its last known position. With the slots and held bits empty
// afterwards, a late touchend or button release finds nothing and adds no second event.
void WebTouchTranslator::CancelAll() {
    for (const Slot& s : slots_) touches_.push_back({TouchEventType::Cancel, s.id, s.position});
    slots_.clear();
    for (int button = 0; button < kButtons; ++button)
        if (heldButtons_ & (1u << button))
            mouse_.push_back({MouseEventType::ButtonUp, button, mousePosition_});
    heldButtons_ = 0;
}

void WebTouchTranslator::Drain(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) {
    touches.insert(touches.end(), touches_.begin(), touches_.end());
    touches_.clear();
    mouse.insert(mouse.end(), mouse_.begin(), mouse_.end());
    mouse_.clear();
}

}  // namespace Engine
