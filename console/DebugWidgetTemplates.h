#pragma once
// The debug panel's templates: one prefab per widget kind and the group box, built on the
// engine's interface widgets. Registered in the prefab catalogue on first use.
//
//   Bool, Int, Float, String, Enum, Action: half a row, 130 units high
//   Slider, ZoomSlider, Vector2, Vector3: a whole row; Joystick and Colour: a whole row, taller
#include <vector>

#include "console/DebugPanelWindow.h"

namespace OrvaGames::OrvaConsole {

struct DebugWidgetTemplates {
    // The twelve widget templates, in matching order.
    static std::vector<DebugWidgetTemplate> All();
    static Engine::Prefab GroupBox();
};

}  // namespace OrvaGames::OrvaConsole
