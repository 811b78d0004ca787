#pragma once
// Marks a spot of a large opponent where projectiles may land, and the opponent yaw at which
// the spot faces the thrower. No behaviour of its own: Opponent reads it.
#include "engine/Component.h"

class ProjectileTarget : public Engine::Behaviour {
public:
    // Reserved for the final projectile.
    bool isFinalHit = false;
    // Opponent world yaw (degrees, 0..360) at which this spot faces the thrower.
    float forwardAngle = 0.0f;
    // Authoring aid; no effect.
    bool debug = false;
};
