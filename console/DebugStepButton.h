#pragma once
// Wires a step button of a numeric widget: a click adds `step`, a hold (ButtonLongPress on the
// same object) adds its growing amount, both with the button's sign.
#include <functional>

#include "engine/Component.h"

namespace OrvaGames::OrvaConsole {

class DebugStepButton : public Engine::Behaviour {
public:
    std::function<void(float)> increment;
    float step = 1;  // per click
    float sign = 1;  // +1 or -1
    void OnClick() {
        if (increment) increment(sign * step);
    }
    void OnLongPress(float amount) {
        if (increment) increment(sign * amount);
    }
};

}  // namespace OrvaGames::OrvaConsole
