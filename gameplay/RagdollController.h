#pragma once
// Switches a character between its animator and a physics ragdoll, and on the way back blends
// the limp skeleton to the pose stored when the ragdoll started before the animator takes over.
//
// Works on every rigid body of the hierarchy but the first (index 0, the root body): the
// others become dynamic with gravity while the ragdoll is on; while it is off they are kinematic
// and, every physics step, turn toward their stored world rotations (normalised interpolation,
// factor step x rotationSpeed) while the hips climb back to their stored height (at most
// step x movementSpeed per bone, so up to (bones - 1) x that per step).
//
// Timing: the animator goes off on the next frame after EnableRagdoll and on again 1.5 s of
// scaled time after DisableRagdoll. While the animator runs it poses the skeleton itself, so
// the blend is skipped then (it would be overwritten the same frame).
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace Engine {
class Animator;
class Rigidbody;
}  // namespace Engine

class RagdollController : public Engine::Behaviour {
public:
    // Seconds of scaled time between DisableRagdoll and the animator taking over again.
    static constexpr float kAnimatorDelay = 1.5f;

    // Every body of the hierarchy in hierarchy order, collected when first active.
    std::vector<Engine::Ref<Engine::Rigidbody>> bones;
    // Stored world rotation of each bone (same indexing); all-zero until first stored.
    std::vector<Engine::Quaternion> rotations;
    // Stored position; only its height is used.
    Engine::Vector3 hipsPosition;
    // The hips bone (authored).
    Engine::Ref<Engine::Transform> hips;
    // The own object's animator when it has one, else the authored one.
    Engine::Ref<Engine::Animator> animator;
    // True while the ragdoll is on.
    bool activateRagdoll = false;
    // Blend rate of the bone rotations back to the stored pose, per second.
    float rotationSpeed = 3.0f;
    // Climb speed of the hips, world units per second per bone.
    float movementSpeed = 0.33f;

    void EnableRagdoll();
    void DisableRagdoll();
    // Stores the current pose: the hips' height and every bone's world rotation but the first.
    void UpdateRagdollBones();
    // After `time` seconds of scaled time (the next frame for 0), switches the animator.
    Engine::Coroutine ToggleAnimator(bool actv, float time);
    bool isRagdollActive() const { return activateRagdoll; }

    void Start() override;
    void FixedUpdate() override;

private:
    void Collect();
    bool collected_ = false;
};
