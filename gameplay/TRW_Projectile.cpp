/*
 * Carries a projectile model that can be held, flown, stuck to a target and shown in slow motion.
 * FixedUpdate gives a steady flight while goProj is set; the coroutine MoveToTarget follows a
 * curve to target and sets isFixed on arrival, which also ends the steady flight. SetOnTarget ties
 * the root to the target and may swap the model. FinalProjectileBehaviour moves the main camera
 * and changes the global time scale, so it has to run to its end to restore both.
 */
#include "gameplay/TRW_Projectile.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "framework/HapticManager.h"
#include "gameplay/ProjectileJoints.h"
#include "gameplay/ShooterPlayer.h"

using namespace Engine;
using Brisk::Haptic::HapticManager;
using Brisk::Haptic::HapticTypes;

namespace {
constexpr float kPhysicsStep = 0.02f;

void SetSlowMotion(float scale) {
    Time::SetTimeScale(scale);
    // The physics step shrinks with the time scale so that steps stay 0.02 s apart in real time:
    // at scale 0.2 the step is 0.004 s of game time.
    Time::SetFixedDeltaTime(kPhysicsStep * scale);
}

bool ThrowerDefeated() {
    ShooterPlayer* player = ShooterPlayer::Instance.get();
    return player && player->isDefeated;
}
}  // namespace

void TRW_Projectile::Start() {
    startPos = transform()->position();
    CollectJoints();
    SetAllKinematic();
}

void TRW_Projectile::SetAllKinematic() {
    for (auto* b : GetComponentsInChildren<Rigidbody>(true)) b->SetIsKinematic(true);
}

void TRW_Projectile::CollectJoints() {
    joints.clear();
    for (auto* j : GetComponentsInChildren<CharacterJoint>()) joints.emplace_back(j);
}

void TRW_Projectile::SetOnPlayerHand() {
    SetAllKinematic();
    SetEnabled(false);
}

void TRW_Projectile::FixedUpdate() {
    if (isFixed || !goProj) return;
    const Vector3 dir = (target - startPos).normalized();
    // Along the object's own axes: its orientation bends the flight.
    transform()->Translate(dir * forwardSpeed * Time::fixedDeltaTime(), Space::Self);
}

// Only stores the point; MoveToTarget or goProj does the moving.
void TRW_Projectile::StartMovementToTarget(const Vector3& point) { target = point; }

Coroutine TRW_Projectile::MoveToTarget() {
    const Vector3 offset(0.0f, 0.7f, 0.0f);
    const Vector3 start = transform()->position();
    float t = 0.0f;
    if (toRotateParent) {
        toRotateParent->SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
        Tweens::LocalRotate(toRotateParent, Vector3(360.0f, 0.0f, 0.0f), 0.33f,
                            RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear);
    }
    // Measured once, while target is read anew each frame. A start within 0.1 of the target ends
    // on the first pass, so the division by length below never sees zero.
    const float length = Vector3::Distance(start, target);
    while (true) {
        // Ends only close to the target: the offset curve has to come back to about 0.
        if (Vector3::Distance(transform()->position(), target) <= 0.1f) {
            isFixed = true;
            co_return;
        }
        transform()->SetPosition(start + (target - start) * Mathf::Clamp01(t) +
                                 offset * moveOffsetCurve.Evaluate(t));
        t += Time::deltaTime() * forwardSpeed / length;
        co_await NextFrame();
    }
}

void TRW_Projectile::SetOnTarget(Transform* target) {
    if (!target) return;
    constraintSource.sourceTransform = target;
    if (auto* constraint = GetComponent<ParentConstraint>()) {
        constraint->AddSource(constraintSource);
        constraint->SetConstraintActive(true);
    } else {
        Debug::LogError("TRW_Projectile.SetOnTarget: no ParentConstraint on '" +
                        gameObject()->name + "'");
    }
    if (toRotateParent) {
        Tweens::Kill(toRotateParent.get());
        toRotateParent->SetLocalEulerAngles(Vector3::zero());
    }
    if (gameObjectSwappedOnTargetHit) {
        // Destroyed at once, not at the end of the frame, so that CollectJoints below does not
        // pick up the old model's joints. That search also has to come before the model moves out
        // from under this object.
        if (rootProjectile) DestroyImmediate(rootProjectile->gameObject());
        GameObject* swapped = Instantiate(gameObjectSwappedOnTargetHit, toRotateParent.get());
        rootProjectile = swapped ? swapped->transform() : nullptr;
        CollectJoints();
    }
    // A failed swap leaves no model, and the haptics, effect and joints are then skipped.
    if (!rootProjectile) return;
    rootProjectile->SetParent(target, true);
    rootProjectile->SetLocalPosition(Vector3::zero());
    rootProjectile->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});

    const Prefab& effect = isFinalProjectile ? particleFinalHitPrefab : particleHitPrefab;
    HapticManager::CallHaptic(isFinalProjectile ? HapticTypes::LightImpact
                                                : HapticTypes::Selection);
    if (effect) {
        GameObject* fx = Instantiate(effect, rootProjectile->position(), rootProjectile->rotation(),
                                     rootProjectile.get());
        if (fx) fx->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    }
    if (!isFinalProjectile) ActiveJoints(5);
}

void TRW_Projectile::ActiveJoints(int massTarget) {
    ActivateProjectileJoints(*this, joints, massTarget);
}

Coroutine TRW_Projectile::FinalProjectileBehaviour() {
    SetSlowMotion(0.2f);
    Ref<Engine::Camera> cam = Engine::Camera::main();
    Vector3 homePos;
    Quaternion homeRot;
    // Without a main camera the home pose stays unset and unused, while the slow motion still
    // runs.
    if (cam) {
        homePos = cam->transform()->position();
        homeRot = cam->transform()->rotation();
    }
    float t = 0.0f;
    while (t < 1.0f && !ThrowerDefeated()) {
        // deltaTime is already slowed: t needs 0.5 s of scaled time, which at scale 0.2 is 2.5 s
        // of real time.
        t += 2.0f * Time::deltaTime();
        const float k = Mathf::Clamp01(t);
        if (Engine::Camera* c = cam.get()) {
            Transform* ct = c->transform();
            const Vector3 close = transform()->position() + Vector3(0.7f, -0.3f, -3.0f);
            ct->SetPosition(Vector3::Lerp(ct->position(), close, k));
            // Added on top of the current angles every frame, so it accumulates.
            ct->SetEulerAngles(ct->eulerAngles() + Vector3(20.0f, -8.0f, 0.0f) * k);
        }
        co_await NextFrame();
    }
    t = 0.0f;
    while (true) {
        t += Time::deltaTime() / 0.3f;
        const float k = Mathf::Clamp01(t);
        if (Engine::Camera* c = cam.get()) {
            Transform* ct = c->transform();
            ct->SetPosition(Vector3::Lerp(ct->position(), homePos, k));
            ct->SetRotation(Quaternion::Slerp(ct->rotation(), homeRot, k));
        }
        // Time speeds up as t grows, which in turn speeds up t: the 0.3 s of scaled time take
        // about 0.6 s of real time. Halfway, k = 0.5 gives scale 0.6.
        SetSlowMotion(0.2f + 0.8f * k);
        co_await NextFrame();
        if (t >= 1.0f) break;
    }
    // Other code had a frame to run since the last step, so the exact time scale and camera pose
    // are set once more.
    SetSlowMotion(1.0f);
    if (Engine::Camera* c = cam.get()) c->transform()->SetPositionAndRotation(homePos, homeRot);
}
