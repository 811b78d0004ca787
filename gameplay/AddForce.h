#pragma once
// Knock-back on one of an enemy's limbs: a projectile that does not finish the enemy (at least
// two hit points left when it touches the limb) makes the whole enemy go limp, pushes this limb
// along the world's forward axis for one physics step, and the enemy is animated again 3 s of
// scaled time later.
//
// With a RagdollController on the enemy the way back is blended: the pose is stored as the
// enemy goes limp, and half-way through (1.5 s) the limbs turn kinematic and ease back to it
// while the hips climb to their height, so the animator takes over a standing body at 3 s.
// A defeated enemy is never knocked back nor brought back: it stays a ragdoll.
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine
class Enemy;
class RagdollController;

class AddForce : public Engine::Behaviour {
public:
    // Seconds of scaled time from the knock-back to the enemy being animated again.
    static constexpr float kRecoveryDelay = 3.0f;

    // The body on this handler's own object.
    Engine::Ref<Engine::Rigidbody> rb;
    // The Enemy on this object or its nearest ancestor.
    Engine::Ref<Enemy> enemyBehavior;

    void ImpulsionForce();

    void Start() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void FixedUpdate() override;

private:
    void Find();
    Engine::Coroutine Recover();
    // Set while this handler's blend back runs: a kill meanwhile hands the body back to physics.
    bool blending_ = false;
};
