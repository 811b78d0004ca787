#include "templates/joystick/JoystickBot.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "framework/VirtualInput/VirtualJoystick.h"
#include "templates/joystick/JoystickLevel.h"
#include "templates/joystick/PlayerController.h"

namespace Brisk {

using Engine::Vector2;
using Engine::Vector3;

namespace {
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
Vector3 Unit(Vector3 v, Vector3 fallback) {
    const float m = v.magnitude();
    return m > 1e-4f ? v / m : fallback;
}
}  // namespace

Vector3 JoystickBot::Want() const {
    const JoystickLevel* level = JoystickLevel::Instance.get();
    const PlayerController* body = level ? level->player.get() : nullptr;
    if (!body) return Vector3::zero();
    const Vector3 me = Flat(body->transform()->position());
    const float half = level->halfSize;
    // Too near an edge: back towards the middle first.
    if (std::fabs(me.x) > half - edgeMargin || std::fabs(me.z) > half - edgeMargin)
        return Unit(-me, Vector3::forward());

    const Engine::Rigidbody* target = nullptr;
    float best = 1e9f;
    for (const Engine::Ref<Engine::Rigidbody>& c : level->crates) {
        const Engine::Rigidbody* crate = c.get();
        if (!JoystickLevel::OnGround(crate)) continue;
        const Vector3 at = Flat(crate->transform()->position());
        if (std::fabs(at.x) > half || std::fabs(at.z) > half) continue;  // already going over
        const float d = (at - me).magnitude();
        if (d < best) best = d, target = crate;
    }
    if (!target) return Vector3::zero();
    const Vector3 crate = Flat(target->transform()->position());
    // Push along the shorter way off: the axis the crate is already nearest the edge on.
    const Vector3 out = std::fabs(crate.x) >= std::fabs(crate.z)
                            ? Vector3(crate.x >= 0 ? 1.0f : -1.0f, 0, 0)
                            : Vector3(0, 0, crate.z >= 0 ? 1.0f : -1.0f);
    const Vector3 behind = crate - out * 1.5f;
    const Vector3 rel = me - crate;
    const float along = Vector3::Dot(rel, out);  // negative: behind the crate
    const Vector3 side = rel - out * along;      // off the pushing line
    if (along > -0.9f) {
        // On the wrong side or beside it: go round, wide of the crate.
        const Vector3 perp = Unit(side, Vector3(out.z, 0, -out.x));
        return Unit(crate + perp * 1.8f - out * 1.2f - me, out);
    }
    if (side.magnitude() > 0.35f) return Unit(behind - me, out);
    // In line behind it: push, correcting towards the line.
    return Unit(out - side * 1.5f, out);
}

void JoystickBot::Play() {
    if (!holding()) {
        Down(base);
        return;
    }
    const Vector3 want = Want();
    // The virtual joystick reads full deflection at its radius (a share of the screen height).
    const float radius = 0.08f;
    const float aspect = Engine::Screen::height() > 0
                             ? static_cast<float>(Engine::Screen::width()) /
                                   static_cast<float>(Engine::Screen::height())
                             : 1.0f;
    MoveTo({base.x + want.x * radius * 1.2f / aspect, base.y + want.z * radius * 1.2f});
}

}  // namespace Brisk
