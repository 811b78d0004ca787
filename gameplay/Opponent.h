#pragma once
// A large adversary made of projectile targets: picks the spot to aim at from its current
// yaw, counts its lives, can run at the thrower (defeating it) and is knocked over by a final
// hit. Its operations are entry points for scene content that stages an opponent.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine
class ProjectileTarget;

class Opponent : public Engine::Behaviour {
public:
    // Remaining lives; SetHit takes one. May go below 0.
    int lifeCount = 5;
    // lifeCount when the opponent was created.
    int startLifeCount = 0;
    // Half-width of the yaw window in which a target faces the thrower, degrees.
    float rangeAngleTarget = 0.0f;
    // Ordinary and final targets of the hierarchy, in hierarchy order.
    std::vector<Engine::Ref<ProjectileTarget>> projectileTargets;
    std::vector<Engine::Ref<ProjectileTarget>> finalProjectileTargets;
    // The same list as projectileTargets.
    std::vector<Engine::Ref<ProjectileTarget>>& projectileFreeTargets = projectileTargets;
    // Last target picked for the final projectile.
    Engine::Ref<ProjectileTarget> chosenFinalProjectileTarget;
    bool isRunningOnPlayer = false;
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;

    // Whether the target faces the thrower at the opponent's current world yaw. Windows that
    // cross 0 or 360 are not wrapped.
    bool CheckAngleProjectileTarget(const ProjectileTarget* target) const;
    // A free facing target drawn at random (any target of the list when none is free and
    // facing); null for an empty list.
    Engine::Transform* GetProjectileTargetByAngle(
        const std::vector<Engine::Ref<ProjectileTarget>>& targets, bool isFinalProjectile);
    // Runs at the thrower: faces it and defeats it.
    void StartRun();
    void SetHit();
    // Knocks the opponent over from the chosen final target.
    void DoFinalHit();

    void Awake() override;
};
