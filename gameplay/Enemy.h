#pragma once
// A humanoid that waits in its zone, walks straight at the thrower once its zone is active,
// and knocks the thrower down when it gets within attackDistance. Thrown projectiles take its
// hit points (one per projectile, counted once through the projectile's `used`); the last hit
// sends the ragdoll flying backwards under a short slow motion, greys the materials out, drops
// the enemy from the camera's target group and reports the death to the level.
//
// Timing: the walk delay (0..1 s) runs on scaled time; the defeat 0.3 s after reaching the
// thrower, the slow motion and the knock-down recovery run on real time. While slowed, the
// physics step is 0.02 x time scale.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {
class Animator;
class CharacterController;
class Collider;
class Material;
class Rigidbody;
}  // namespace Engine
class HSV_Controller;

class Enemy : public Engine::Behaviour {
public:
    // Hit points; one per counted projectile.
    int HP = 3;
    // Walking speed once walking starts, world units per second.
    float walkSpeed = 5.0f;
    // Largest turn toward the thrower per frame, degrees.
    float rotationSpeed = 50.0f;
    // Distance to the thrower at which the enemy attacks, world units.
    float attackDistance = 3.0f;
    // Period used by Attack(), seconds.
    float timeBetweenAttacks = 3.0f;
    // Attack timer; only Attack() changes it.
    float elapsedTime = 0.0f;
    // Impulse strength when sent flying.
    float propulsionForce = 15.0f;
    // Angular velocity change given to each body when sent flying.
    float torqueForce = 1000.0f;
    // Length scale of a kill's slow motion, seconds of real time.
    float slowMoTime = 0.3f;
    // Sent flying; never cleared.
    bool defeated = false;
    // Any counted hit is lethal. Authored; nothing sets it.
    bool headshot = false;
    // The thrower's transform, taken when first active.
    Engine::Ref<Engine::Transform> target;
    // First of each in the hierarchy.
    Engine::Ref<Engine::CharacterController> controller;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Rigidbody> rb;
    // Every body of the hierarchy in hierarchy order, the main body included. The first seven
    // are thrown hardest when sent flying.
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;
    std::vector<Engine::Ref<HSV_Controller>> allHsvControllers;
    // Scratch array handed to the colour controllers.
    std::vector<std::shared_ptr<Engine::Material>> tempMats;

    // Never below 0; setting it also sets the animator bool "Walk" to (speed > 0).
    float CurrentSpeed() const { return currentSpeed; }
    void SetCurrentSpeed(float speed);

    // Starts walking after a random delay of 0..1 s of scaled time.
    void StartWalking();
    // Sent flying with slow motion, then reported to the level.
    void Death();
    void SendFlying(bool slomo);
    // One frame of walking (while the controller is on).
    void Move();
    void Desaturation();
    // Limp (on) or animated (off).
    void DeactivateRB(bool on);
    // Knock-down with recovery: limp for 3 s, "Getup", walking again 6 s after.
    void takeForce();
    // Limp at rest.
    void kinematicAll();
    void Attack();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void ScheduleDefeat();
    Engine::Coroutine WalkAfter(float delay);
    Engine::Coroutine RecoverAfterKnockDown();
    // The slow motion of a kill, on real time; every step also sets the physics step.
    void SlowMotion();

    float currentSpeed = 0.0f;
};
