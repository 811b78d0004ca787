#pragma once
// The browser's touch and mouse events as the engine's touch list, kept free of the browser
// so the desktop tests feed it synthetic event records (WebInput feeds it the real ones).
//
// Positions: CSS pixels from the canvas's top-left corner, mapped by the canvas's metrics to
// drawing-buffer pixels from the bottom-left. Each finger gets the lowest small id not in use
// (the browser's identifiers grow without bound). The mouse's left button also acts as a
// finger, as on the desktop. A cancelled touch, or CancelAll (the page going hidden or losing
// focus), cancels the fingers and releases the mouse buttons, since their lifts would never
// arrive.
#include <vector>

#include "engine/platform/TouchSource.h"
#include "engine/platform/web/portable/WebCanvasMetrics.h"

namespace Engine {

enum class WebTouchPhase { Start, Move, End, Cancel };

// One entry of a touch event's list of touches on the canvas.
struct WebTouchPoint {
    long identifier = 0;  // the browser's Touch.identifier
    double x = 0, y = 0;  // CSS pixels from the canvas's top-left corner
    bool changed = true;  // in the event's changedTouches: the event is about this one
};

class WebTouchTranslator {
public:
    // The metrics are read at each event (they follow resizes); they must outlive this.
    explicit WebTouchTranslator(const WebCanvasMetrics& metrics);

    // A touchstart, touchmove, touchend or touchcancel with the event's touches.
    void OnTouch(WebTouchPhase phase, const WebTouchPoint* points, int count);
    // `domButton` as in MouseEvent.button: 0 left, 1 middle, 2 right, 3 back, 4 forward.
    void OnMouseButton(bool down, int domButton, double x, double y);
    void OnMouseMove(double x, double y);
    void CancelAll();

    // Appends what arrived since the last call, oldest first, and forgets it.
    void Drain(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse);

    // Fingers (the left mouse button included) now down.
    int fingersDown() const { return static_cast<int>(slots_.size()); }

private:
    struct Slot {
        long identifier = 0;
        bool isMouse = false;
        int id = 0;
        Vector2 position;
    };

    int FreeId() const;
    Slot* Find(bool isMouse, long identifier);
    void Remove(const Slot* slot);

    const WebCanvasMetrics& metrics_;
    std::vector<Slot> slots_;
    std::vector<TouchEvent> touches_;
    std::vector<MouseEvent> mouse_;
    unsigned heldButtons_ = 0;  // a bit per engine mouse button
    Vector2 mousePosition_;
};

}  // namespace Engine
