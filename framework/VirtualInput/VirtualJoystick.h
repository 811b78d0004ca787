#pragma once
// The virtual-input package's floating joystick: a finger that goes down during a game sets
// the stick's base there; dragging deflects the stick by the finger's offset from the base
// over the base's radius (held within the unit circle); lifting the finger puts it back at
// rest. It writes the result into a shared JoystickData slot and moves the top HUD's virtual
// stick with the finger. Touches come from the Controller's events, like a player's.
#include <memory>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "framework/DataBank/JoystickData.h"

namespace OrvaGames::Internal::VirtualInput {

class VirtualJoystick : public Engine::Behaviour {
public:
    // The slot written; made when created if none was given.
    std::shared_ptr<DataBank::JoystickData> joystickData;
    // Finger distance from the base, as a share of the screen height, that is full deflection.
    float radius = 0.08f;
    // Deflections shorter than this (0..1) read as rest.
    float deadZone = 0.05f;
    // Drive the top HUD's virtual stick.
    bool showOnHud = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Controller_OnTouchEnter(Engine::Vector2 position);
    void Controller_OnTouchDrag(Engine::Vector2 position);
    void Controller_OnTouchRelease(Engine::Vector2 position);

    // The deflection for a finger at `position` with the base at `base`, both normalised
    // screen positions on a screen of the given aspect (width / height).
    static Engine::Vector2 Deflection(Engine::Vector2 base, Engine::Vector2 position, float aspect,
                                      float radius, float deadZone);
};

}  // namespace OrvaGames::Internal::VirtualInput
