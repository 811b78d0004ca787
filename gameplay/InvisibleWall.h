#pragma once
// A trigger volume at the edge of a level that deletes stray hand-held-style projectiles
// (TRW_Projectile) entering it, so a scripted throw that misses does not fly on out of the
// level. Thrown projectiles (SimpleProjectile) pass through it. Nothing is drawn.
#include "engine/Component.h"

namespace Engine {
class Collider;
}  // namespace Engine

class InvisibleWall : public Engine::Behaviour {
public:
    void OnTriggerEnter(Engine::Collider* other) override;
};
