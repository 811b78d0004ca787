/*
 * Turns touch events into a stick deflection kept in a shared data slot. The handlers are
 * subscribed only while the component is enabled. A touch down stores the base in the slot, each
 * drag measures the finger against that base through Deflection, and a release or a disable
 * returns the stick to rest.
 */
#include "framework/VirtualInput/VirtualJoystick.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/platform/Screen.h"
#include "framework/Controller.h"
#include "framework/HUDLink.h"

namespace OrvaGames::Internal::VirtualInput {

using Engine::Vector2;

void VirtualJoystick::Awake() {
    // A slot assigned before Awake is kept, so others holding the same slot see this stick.
    if (!joystickData) joystickData = DataBank::JoystickData::Create();
}

void VirtualJoystick::OnEnable() {
    Brisk::Controller::OnTouchEnter.Add(this, &VirtualJoystick::Controller_OnTouchEnter);
    Brisk::Controller::OnTouchDrag.Add(this, &VirtualJoystick::Controller_OnTouchDrag);
    Brisk::Controller::OnTouchRelease.Add(this, &VirtualJoystick::Controller_OnTouchRelease);
}

void VirtualJoystick::OnDisable() {
    Brisk::Controller::OnTouchEnter.Remove(this, &VirtualJoystick::Controller_OnTouchEnter);
    Brisk::Controller::OnTouchDrag.Remove(this, &VirtualJoystick::Controller_OnTouchDrag);
    Brisk::Controller::OnTouchRelease.Remove(this, &VirtualJoystick::Controller_OnTouchRelease);
    // A stick let go of while disabled would stay deflected.
    if (joystickData) {
        joystickData->Value.joystick = Vector2::zero();
        joystickData->Value.active = false;
    }
}

Vector2 VirtualJoystick::Deflection(Vector2 base, Vector2 position, float aspect, float r,
                                    float deadZone) {
    // Written as a negation so that a NaN radius is caught along with zero and negative ones.
    if (!(r > 0.0f)) return Vector2::zero();
    // In units of the screen height, so the stick is round on any screen.
    Vector2 d{(position.x - base.x) * aspect / r, (position.y - base.y) / r};
    // With aspect 0.5 and r 0.08, a finger 0.08 to the right gives x = 0.08 * 0.5 / 0.08 = 0.5,
    // while 0.08 upward gives y = 1.
    const float m = std::sqrt(d.x * d.x + d.y * d.y);
    // Lengths past the dead zone are not rescaled, so the output steps from 0 straight to about
    // deadZone.
    if (m < deadZone || m == 0.0f) return Vector2::zero();
    // Shortens the vector but keeps its direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (m > 1.0f) d = d / m;
    return d;
}

void VirtualJoystick::Controller_OnTouchEnter(Vector2 position) {
    if (!joystickData) return;
    DataBank::JoystickInput& v = joystickData->Value;
    v.positionInRect = position;
    v.radius = radius;
    v.joystick = Vector2::zero();
    v.orientationAngle = 0.0f;
    v.active = true;
    if (showOnHud) Brisk::HUDLink::ActiveVirtualStick(position);
}

void VirtualJoystick::Controller_OnTouchDrag(Vector2 position) {
    if (!joystickData) return;
    DataBank::JoystickInput& v = joystickData->Value;
    const float aspect = Engine::Screen::height() > 0
                             ? static_cast<float>(Engine::Screen::width()) /
                                   static_cast<float>(Engine::Screen::height())
                             : 1.0f;
    v.joystick = Deflection(v.positionInRect, position, aspect, radius, deadZone);
    // At rest the angle keeps its last direction, where atan2(0, 0) would swing it to 0. It counts
    // from +x, so (0, 1) gives 90.
    if (v.joystick.x != 0.0f || v.joystick.y != 0.0f)
        v.orientationAngle = std::atan2(v.joystick.y, v.joystick.x) * Engine::Mathf::Rad2Deg;
    if (showOnHud) Brisk::HUDLink::MoveVirtualStick(position);
}

void VirtualJoystick::Controller_OnTouchRelease(Vector2 /*position*/) {
    if (!joystickData) return;
    joystickData->Value.joystick = Vector2::zero();
    joystickData->Value.active = false;
    if (showOnHud) Brisk::HUDLink::InactiveVirtualStick();
}

}  // namespace OrvaGames::Internal::VirtualInput
