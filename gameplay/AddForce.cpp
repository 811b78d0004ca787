#include "gameplay/AddForce.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/Enemy.h"
#include "gameplay/RagdollController.h"

using namespace Engine;

void AddForce::Start() { Find(); }

void AddForce::Find() {
    if (!enemyBehavior) enemyBehavior = GetComponentInParent<Enemy>();
    if (!rb) rb = GetComponent<Rigidbody>();
}

void AddForce::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Projectile")) return;
    Find();
    Enemy* enemy = enemyBehavior.get();
    // A dead body keeps flying: going limp again would stop its hips in mid-air.
    if (!enemy || enemy->defeated || enemy->HP <= 1) return;
    ImpulsionForce();
}

void AddForce::ImpulsionForce() {
    Find();
    Enemy* enemy = enemyBehavior.get();
    if (!enemy) return;
    if (auto* ragdoll = enemy->GetComponent<RagdollController>()) {
        // The pose to come back to is the animated one: a knock-back while still limp or
        // easing back keeps the pose stored by the first.
        Animator* animator = enemy->animator.get();
        if (!ragdoll->isRagdollActive() && animator && animator->enabled())
            ragdoll->EnableRagdoll();
        else
            ragdoll->activateRagdoll = true;
    }
    enemy->DeactivateRB(true);
    if (Rigidbody* body = rb.get()) body->AddForce(Vector3::forward() * enemy->propulsionForce);
    StartCoroutine(Recover());
}

Coroutine AddForce::Recover() {
    Enemy* enemy = enemyBehavior.get();
    auto* ragdoll = enemy ? enemy->GetComponent<RagdollController>() : nullptr;
    if (ragdoll) {
        co_await WaitForSeconds(kRecoveryDelay - RagdollController::kAnimatorDelay);
        enemy = enemyBehavior.get();
        if (enemy && !enemy->defeated && ragdoll->isRagdollActive()) {
            // The hips are the root body the switch leaves alone: hold them for the climb.
            if (Rigidbody* hips = enemy->rb.get()) {
                hips->SetIsKinematic(true);
                hips->SetUseGravity(false);
                hips->SetVelocity(Vector3::zero());
            }
            ragdoll->DisableRagdoll();
            blending_ = true;
        }
        co_await WaitForSeconds(RagdollController::kAnimatorDelay);
        blending_ = false;
    } else {
        co_await WaitForSeconds(kRecoveryDelay);
    }
    enemy = enemyBehavior.get();
    if (enemy && !enemy->defeated) enemy->DeactivateRB(false);
}

void AddForce::FixedUpdate() {
    if (!blending_) return;
    Enemy* enemy = enemyBehavior.get();
    if (!enemy || !enemy->defeated) return;
    // Killed while easing back: the blend would pin the flying body and the animator, due back
    // on, would pose it, so the ragdoll keeps it.
    blending_ = false;
    if (auto* ragdoll = enemy->GetComponent<RagdollController>()) {
        ragdoll->StopAllCoroutines();
        ragdoll->activateRagdoll = true;
    }
}
