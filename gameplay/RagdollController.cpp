/*
 * Moves the bodies of a skeleton between physics and a stored pose. EnableRagdoll stores the pose
 * before it raises activateRagdoll, and the next FixedUpdate makes the bones dynamic.
 * DisableRagdoll lowers the flag; FixedUpdate then makes them kinematic and turns them back until
 * the animator runs again. The lists of bones and rotations share their indices and are filled
 * together, once, by Collect.
 */
#include "gameplay/RagdollController.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace {
constexpr const char* kNoAnimator = "There's no Animator component assigned.";

// Normalised interpolation the short way round. Toward the all-zero rotation (nothing stored
// yet) it keeps `from`: the blend leaves such a bone as it is.
Quaternion Nlerp(const Quaternion& from, const Quaternion& to, float t) {
    const float dot = Quaternion::Dot(from, to);
    // A quaternion and its negative are the same rotation. With a negative dot product, flipping
    // `to` avoids the long way round.
    const float s = dot < 0.0f ? -1.0f : 1.0f;
    Quaternion r{from.x + (s * to.x - from.x) * t, from.y + (s * to.y - from.y) * t,
                 from.z + (s * to.z - from.z) * t, from.w + (s * to.w - from.w) * t};
    const float n2 = r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w;
    // Toward an all-zero rotation r is `from` times (1 - t): below t = 1 normalising gives `from`
    // back, and at t = 1 there is no length left to normalise.
    if (n2 < 1e-12f) return from;
    return Quaternion::Normalize(r);
}
}  // namespace

void RagdollController::Start() { Collect(); }

void RagdollController::Collect() {
    // Bodies added to the hierarchy after the first call are not picked up.
    if (collected_) return;
    collected_ = true;
    bones.clear();
    for (auto* body : GetComponentsInChildren<Rigidbody>(true)) bones.emplace_back(body);
    rotations.assign(bones.size(), Quaternion{0, 0, 0, 0});
    if (auto* own = GetComponent<Animator>()) animator = own;
}

void RagdollController::UpdateRagdollBones() {
    Collect();
    hipsPosition = transform()->position();
    if (hips) hipsPosition.y = hips->position().y;
    for (size_t j = 1; j < bones.size(); ++j)
        if (Rigidbody* bone = bones[j].get()) rotations[j] = bone->transform()->rotation();
}

void RagdollController::EnableRagdoll() {
    UpdateRagdollBones();
    activateRagdoll = true;
    if (animator)
        StartCoroutine(ToggleAnimator(false, 0.0f));
    else
        Debug::LogWarning(kNoAnimator);
}

void RagdollController::DisableRagdoll() {
    activateRagdoll = false;
    if (animator)
        StartCoroutine(ToggleAnimator(true, kAnimatorDelay));
    else
        Debug::LogWarning(kNoAnimator);
}

Coroutine RagdollController::ToggleAnimator(bool actv, float time) {
    if (time > 0.0f)
        co_await WaitForSeconds(time);
    else
        co_await NextFrame();
    if (Animator* a = animator.get()) a->SetEnabled(actv);
}

void RagdollController::FixedUpdate() {
    Collect();
    const size_t n = bones.size();
    if (n < 2) return;
    if (activateRagdoll) {
        for (size_t j = 1; j < n; ++j) {
            Rigidbody* bone = bones[j].get();
            // Bones that are already dynamic are passed over, so each is switched once per ragdoll
            // start.
            if (!bone || !bone->isKinematic()) continue;
            bone->SetIsKinematic(false);
            bone->SetUseGravity(true);
        }
        return;
    }
    // A running animator poses the skeleton after this step anyway.
    if (Animator* a = animator.get(); a && a->isActiveAndEnabled()) return;
    const float step = Time::fixedDeltaTime();
    // A step of 0.02 s at speed 3 gives t = 0.06, a share of the remaining turn, so the blend
    // slows as it nears the pose. The clamp keeps a long step from overshooting.
    const float t = Mathf::Clamp01(step * rotationSpeed);
    const float climb = step * movementSpeed;
    Transform* hipsT = hips.get();
    for (size_t j = 1; j < n; ++j) {
        Rigidbody* bone = bones[j].get();
        if (!bone) continue;
        if (!bone->isKinematic()) {
            bone->SetIsKinematic(true);
            bone->SetUseGravity(false);
            bone->SetVelocity(Vector3::zero());
        }
        Transform* bt = bone->transform();
        bt->SetRotation(Nlerp(bt->rotation(), rotations[j], t));
        if (hipsT) {
            const Vector3 at = hipsT->position();
            hipsT->SetPosition(Vector3::MoveTowards(at, {at.x, hipsPosition.y, at.z}, climb));
        }
    }
}
