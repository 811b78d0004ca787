#pragma once
// The projectile model the thrower holds (frozen by SetOnPlayerHand), which also carries a
// scripted flight for staged throws: a curved flight to a point, sticking to a target through
// the parent constraint on its object (optionally swapping its model), joint relaxation, and a
// slow-motion camera close-up for a final projectile. Layout as SimpleProjectile: root (this,
// a ParentConstraint) -> toRotateParent (spins) -> rootProjectile (bodies linked by joints).
//
// Timing: the flight and the spin run on scaled time; the joints' 0.1 s relax on real time;
// the close-up slows time to 0.2 and eases back over 0.3 s of scaled time.
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/physics/ParentConstraint.h"

namespace Engine {
class CharacterJoint;
}  // namespace Engine

class TRW_Projectile : public Engine::Behaviour {
public:
    // Child that spins during the flight.
    Engine::Ref<Engine::Transform> toRotateParent;
    // The visible model; replaced when a swap template is set.
    Engine::Ref<Engine::Transform> rootProjectile;
    // Model that replaces rootProjectile when the projectile sticks (none: keep the model).
    Engine::Prefab gameObjectSwappedOnTargetHit;
    Engine::Prefab particleHitPrefab;
    Engine::Prefab particleFinalHitPrefab;
    // Final projectile of a staged sequence.
    bool isFinalProjectile = false;
    // Flight speed, world units per second.
    float forwardSpeed = 10.0f;
    // Height offset profile of the scripted flight over its progress (must end near 0).
    Engine::AnimationCurve moveOffsetCurve;
    // Destination of the flight.
    Engine::Vector3 target;
    // World position when first active.
    Engine::Vector3 startPos;
    // Straight physics-step flight along the object's own axes; authored only.
    bool goProj = false;
    // The scripted flight arrived; stops the physics-step flight.
    bool isFixed = false;
    // All joints of the hierarchy.
    std::vector<Engine::Ref<Engine::CharacterJoint>> joints;
    // Source added to the parent constraint by SetOnTarget (its weight is authored).
    Engine::ConstraintSource constraintSource;

    // Freeze as a hand-held model: bodies kinematic, this behaviour off.
    void SetOnPlayerHand();
    void StartMovementToTarget(const Engine::Vector3& point);
    // Routine: the scripted flight to `target`.
    Engine::Coroutine MoveToTarget();
    // Sticks to `target` through the parent constraint.
    void SetOnTarget(Engine::Transform* target);
    // Joint mass scale 1 now, massTarget after 0.1 s of real time.
    void ActiveJoints(int massTarget);
    // Routine: slow-motion camera close-up on this projectile (main camera).
    Engine::Coroutine FinalProjectileBehaviour();

    void Start() override;
    void FixedUpdate() override;

private:
    void SetAllKinematic();
    void CollectJoints();
};
