#pragma once
// The shared value of an on-screen joystick, written by the virtual-input package's stick and
// read by whatever it drives.
#include "engine/Vector2.h"
#include "framework/DataBank/ScriptableData.h"

namespace OrvaGames::Internal::DataBank {

struct JoystickInput {
    Engine::Vector2 joystick;        // deflection, within the unit circle; (0, 0) at rest
    Engine::Vector2 positionInRect;  // where the stick's base is, normalised screen units
    float radius = 0.0f;             // the base's radius, normalised to the screen height
    float orientationAngle = 0.0f;   // degrees, counter-clockwise from screen right
    bool active = false;             // a finger holds the stick
};

using JoystickData = ScriptableData<JoystickInput>;

}  // namespace OrvaGames::Internal::DataBank
