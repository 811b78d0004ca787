#pragma once
// The seam between a device (SDL, a touch script, a test) and the per-frame touch list.
//
// A source reports raw events in arrival order; TouchInput turns them into phases once per
// frame. Positions are pixels of the window with the origin at the bottom-left.
#include <vector>

#include "engine/Vector2.h"

namespace Engine {

enum class TouchEventType { Down, Move, Up, Cancel };

struct TouchEvent {
    TouchEventType type = TouchEventType::Down;
    int fingerId = 0;  // small id chosen by the source, unique among the fingers down
    Vector2 position;
};

enum class MouseEventType { Move, ButtonDown, ButtonUp };

struct MouseEvent {
    MouseEventType type = MouseEventType::Move;
    int button = 0;  // 0 left, 1 right, 2 middle
    Vector2 position;
};

class TouchSource {
public:
    virtual ~TouchSource() = default;
    // Appends the events that arrived since the previous call, oldest first. Called once per
    // frame from the input poll; must not clear the vectors it is given.
    virtual void Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) = 0;
};

const char* ToString(TouchEventType type);

}  // namespace Engine
