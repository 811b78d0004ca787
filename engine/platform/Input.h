#pragma once
// What game code reads about touches and the mouse this frame. The lists are rebuilt once per
// frame by the current world's TouchInput (before Update); with no input system in the world
// there are no touches and the mouse is still.
#include <vector>

#include "engine/platform/Touch.h"

namespace Engine {

class Input {
public:
    static int touchCount();
    // Touches are in order of first contact, so an index keeps naming the same finger from
    // frame to frame until an earlier finger leaves. An index out of range is a programmer
    // error (asserted); it reads as a touch with fingerId -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Pixels of the window, origin bottom-left.
    static Vector2 mousePosition();
    // Held this frame; went down this frame; went up this frame (0 left, 1 right, 2 middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
};

}  // namespace Engine
