#pragma once
// A gallery of the debug panel's twelve widget kinds, one value of each under the group
// "Widgets": a switch, a whole and a decimal number, a slider, a zoom slider (springs back to 0
// when let go), a 2-vector, a 3-vector, a joystick pad, a colour, a text, a dropdown and a
// button. It is for checking the panel itself (its look on a new screen size, its controls
// after a change to the interface kit); the values belong to the gallery and change nothing
// in the game. The game registers it only on request (`brisk-thrower --console-widgets`),
// before the console is made, so the group comes first in the panel.
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace OrvaGames::OrvaConsole {

class DebugWidgetsGallery {
public:
    enum class Shape { Circle, Square, Triangle };

    static inline bool isOn = true;
    static inline int count = 3;
    static inline float amount = 1.5f;
    static inline float ratio = 0.25f;          // slider, 0..1
    static inline float zoom = 0;               // zoom slider: held deflection, -1..1
    static inline Engine::Vector2 aimOffset;    // 2-vector
    static inline Engine::Vector3 position;     // 3-vector
    static inline Engine::Vector2 stick;        // joystick: deflection in the unit disc
    static inline Engine::Color tint;           // colour
    static inline std::string playerName;       // text
    static inline Shape shape = Shape::Square;  // dropdown

    // Puts every value back to its first value (the gallery's button).
    static void ResetValues();
    // Registers the group (again: the records are replaced in place).
    static void Register();
};

}  // namespace OrvaGames::OrvaConsole
