/*
 * Pointer down and up set a flag and a start time, and Update() turns the time held into repeated
 * events.
 */
#include "console/ButtonLongPress.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace OrvaGames::OrvaConsole {

void ButtonLongPress::Awake() { button = gameObject()->GetComponent<Engine::UI::Button>(); }

void ButtonLongPress::OnPointerDown(const Engine::UI::PointerEventData&) {
    clicking = true;
    lastTimePressed = Engine::Time::realtimeSinceStartup();
}

void ButtonLongPress::OnPointerUp(const Engine::UI::PointerEventData&) { clicking = false; }

void ButtonLongPress::Update() {
    if (!clicking) return;
    const float held = Engine::Time::realtimeSinceStartup() - lastTimePressed;
    // With the default settings, 1.5 seconds held gives 0.1 x (1.5 - 0.5) = 0.1.
    if (held > longPressTime) onLongPress.Raise(sensitivity * (held - longPressTime));
}

}  // namespace OrvaGames::OrvaConsole
