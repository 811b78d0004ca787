#pragma once
// The projectile the thrower launches. It flies a scripted arc from where it first became
// active to `target` while its model spins, probes a short way ahead (+Z) and below, and
// sticks where it lands: into what it hits (the model is parented to an anchor under the hit
// object) or onto the ground. Enemies and head detectors recognise it by the "Projectile" tag
// of its root collider and count its hit once through `used`.
//
// Layout: root (this, baseRb, a trigger sphere) -> toRotateParent (spins) -> rootProjectile
// (the model: bodies linked by character joints, sphere colliders, a trail).
//
// Timing: the flight and the spin run on scaled time (slow motion slows them); the ground
// landing's 0.4 s and the joints' 0.1 s relax run on real time.
#include <cstdint>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace Engine {
class CharacterJoint;
class Collider;
class Rigidbody;
class SphereCollider;
}  // namespace Engine

class SimpleProjectile : public Engine::Behaviour {
public:
    // Local Euler angles of the stuck model under what holds it (an anchor with the
    // projectile's rotation): they lay the model's -Y length along the flight.
    static constexpr Engine::Vector3 kStuckModelEuler{-90.0f, 0.0f, 0.0f};

    // Set by the thrower after creation (after `target`): the flight runs while it is true and
    // isFixed is false.
    bool goProj = false;
    // World point the flight heads for.
    Engine::Vector3 target;
    // World position when the projectile first became active.
    Engine::Vector3 startPosition;
    // Flight progress: 0 at the start point, 1 at the target (not clamped).
    float _t = 0.0f;
    // Speed along the straight line, world units per second.
    float forwardSpeed = 10.0f;
    // Height offset profile over _t (applied at 0.1 x its value on world Y).
    Engine::AnimationCurve moveOffsetCurve;
    // Child that spins during the flight.
    Engine::Ref<Engine::Transform> toRotateParent;
    // The visible model; re-parented to the anchor when the projectile sticks.
    Engine::Ref<Engine::Transform> rootProjectile;
    // Main body of the projectile.
    Engine::Ref<Engine::Rigidbody> baseRb;
    // Anchor created at the landing point, under what was hit.
    Engine::Prefab targetParent;
    // Effects of a non-lethal and of a lethal hit.
    Engine::Prefab particleHitPrefab;
    Engine::Prefab particleDeathPrefab;
    // Forward probe length (world units); the ground probe is twice as long.
    float raycastMaxDistance = 0.2f;
    // Layers the probes and the contact rule react to (bit n for layer n).
    std::uint32_t LayerMask = 0;
    // Layer the sphere colliders move to once the projectile has stuck (-1: they keep theirs).
    int stuckLayer = -1;
    // Set on the first flight frame (faced the target / started the spin).
    bool startRotate = false;
    bool once = false;
    // Struck something; stops the flight.
    bool isFixed = false;
    // Counted by an enemy; a projectile is counted at most once.
    bool used = false;
    // Collected from the whole hierarchy when first active.
    std::vector<Engine::Ref<Engine::CharacterJoint>> joints;
    std::vector<Engine::Ref<Engine::Rigidbody>> rbs;
    std::vector<Engine::Ref<Engine::SphereCollider>> col;

    // Sticks the projectile to `target`; onGround tells a landing on the ground from a hit.
    void SetOnTarget(Engine::Transform* target, bool onGround);
    // The hit / death effect on the model (a child of rootProjectile).
    void InstantiateHitParticle();
    void InstantiateDeathParticle();
    // Joint mass scale 1 now, massTarget after 0.1 s of real time.
    void ActiveJoints(int massTarget);
    // Every body kinematic without gravity (yes) or dynamic with gravity (no).
    void kinematicProj(bool yes);
    // Trigger flag of every sphere collider.
    void isTriggerCol(bool yes);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    // Stops the spin where it is and levels toRotateParent.
    void StopSpin();
    // Strike at `point` on `hit` (forward probe or contact): fix, model at the point, anchor
    // under `hit`, stick.
    void StrikeAt(Engine::Transform* hit, const Engine::Vector3& point, bool onGround);
    Engine::Transform* CreateAnchor(Engine::Transform* parent, const Engine::Vector3& point);
    void InstantiateParticle(const Engine::Prefab& prefab);
};
