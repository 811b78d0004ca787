#pragma once
// One finger on the screen, as game code sees it during a frame.
#include "engine/Vector2.h"

namespace Engine {

enum class TouchPhase {
    Began,       // first frame of the touch
    Moved,       // the finger moved since the previous frame
    Stationary,  // down, not moved since the previous frame
    Ended,       // lifted; shown for one frame, then the touch is gone
    Canceled,    // taken away by the system (a call, a gesture); shown for one frame
};

struct Touch {
    int fingerId = -1;      // small and stable for the life of the touch; reused afterwards
    Vector2 position;       // pixels of the window, origin bottom-left
    Vector2 deltaPosition;  // pixels moved since the previous frame (zero when it began)
    float deltaTime = 0;    // seconds since the previous frame's report (0 when it began)
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;  // 2 for the second quick tap at about the same place, and so on
};

const char* ToString(TouchPhase phase);

}  // namespace Engine
