/*
 * Sorts the hierarchy's targets and rigidbodies once in Awake, then answers calls from outside.
 * Aiming filters a target list by the current yaw and draws one at random. A pick made for the
 * final projectile is remembered, and DoFinalHit needs it to know where to push, so that pick must
 * come first.
 */
#include "gameplay/Opponent.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "gameplay/ProjectileTarget.h"
#include "gameplay/ShooterPlayer.h"
#include "gameplay/TRW_Projectile.h"

using namespace Engine;

void Opponent::Awake() {
    projectileTargets.clear();
    finalProjectileTargets.clear();
    for (auto* target : GetComponentsInChildren<ProjectileTarget>()) {
        if (target->isFinalHit)
            finalProjectileTargets.emplace_back(target);
        else
            projectileTargets.emplace_back(target);
    }
    rigidbodies.clear();
    for (auto* body : GetComponentsInChildren<Rigidbody>()) {
        // Kinematic bodies ignore forces, so the opponent holds together until DoFinalHit releases
        // them.
        body->SetIsKinematic(true);
        rigidbodies.emplace_back(body);
    }
    startLifeCount = lifeCount;
}

bool Opponent::CheckAngleProjectileTarget(const ProjectileTarget* target) const {
    if (!target) return false;
    const float y = transform()->eulerAngles().y;
    const float f = target->forwardAngle;
    const float r = rangeAngleTarget;
    // fmod keeps the dividend's sign, so windows across 0 or 360 are not wrapped.
    const bool wrapped = std::fmod(f - r, 360.0f) < y && y < std::fmod(f + r, 360.0f);
    // Both bounds are strict, so a range of 0 accepts no yaw. With f 90 and r 20, yaw 75 passes
    // and 110 does not.
    const bool plain = f - r < y && y < f + r;
    return wrapped || plain;
}

Transform* Opponent::GetProjectileTargetByAngle(const std::vector<Ref<ProjectileTarget>>& targets,
                                                bool isFinalProjectile) {
    if (targets.empty()) {
        Debug::LogError("Opponent.GetProjectileTargetByAngle: no target to choose from");
        return nullptr;
    }
    std::vector<ProjectileTarget*> candidates;
    for (const auto& ref : targets) {
        ProjectileTarget* target = ref.get();
        // A target with any child counts as occupied.
        if (target && CheckAngleProjectileTarget(target) && target->transform()->childCount() == 0)
            candidates.push_back(target);
    }
    // The fallback ignores both angle and occupancy, and may draw an entry whose target is gone,
    // which gives a null result.
    if (candidates.empty()) {
        const int i = Random::Range(0, static_cast<int>(targets.size()));
        candidates.push_back(targets[static_cast<size_t>(i)].get());
    }
    ProjectileTarget* chosen =
        candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    if (isFinalProjectile) chosenFinalProjectileTarget = chosen;
    return chosen ? chosen->transform() : nullptr;
}

void Opponent::StartRun() {
    StopAllCoroutines();
    isRunningOnPlayer = true;
    transform()->SetEulerAngles({0.0f, -180.0f, 0.0f});
    Tweens::Kill(transform());
    if (ShooterPlayer* player = ShooterPlayer::Instance.get()) player->Defeated();
}

void Opponent::SetHit() {
    // Hits stop costing lives once StartRun has set the flag.
    if (!isRunningOnPlayer) lifeCount -= 1;
}

void Opponent::DoFinalHit() {
    Tweens::Kill(transform());
    ProjectileTarget* chosen = chosenFinalProjectileTarget.get();
    ShooterPlayer* player = ShooterPlayer::Instance.get();
    if (!chosen) {
        Debug::LogError("Opponent.DoFinalHit: no final target was chosen");
    } else {
        const Vector3 from = player ? player->transform()->position() : Vector3::zero();
        // Down is added before normalizing, so the impulse is always 10 long but tilts more when
        // the thrower is near: 3 units ahead on the level gives about (0, -3.2, 9.5).
        const Vector3 push =
            (transform()->position() - from + Vector3::down()).normalized() * 10.0f;
        const Vector3 at = chosen->transform()->position();
        for (auto& ref : rigidbodies) {
            Rigidbody* body = ref.get();
            if (!body) continue;
            body->SetIsKinematic(false);
            body->AddForceAtPosition(push, at, ForceMode::Impulse);
        }
    }
    // Runs even when no final target was chosen.
    for (auto* stuck : GetComponentsInChildren<TRW_Projectile>(true)) stuck->ActiveJoints(10);
}
