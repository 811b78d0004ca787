/*
 * Drops a victim as a ragdoll when a projectile touches one of its body parts, then stands it up
 * again. Start subscribes to the part handlers and OnDestroy unsubscribes from those that still
 * exist. A contact starts the fall and the GetUp coroutine, with down_ blocking further contacts
 * until that has finished.
 */
#include "gameplay/KBZ_VictimReaction.h"

#include "engine/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/KBZ_VictimPhysicsHandler.h"
#include "gameplay/RagdollController.h"

using namespace Engine;

void KBZ_VictimReaction::Start() {
    // Handlers on inactive parts are included, so a part enabled later is already listened to.
    for (auto* h : GetComponentsInChildren<KBZ_VictimPhysicsHandler>(true)) {
        h->onTriggerEnter.Add(this, &KBZ_VictimReaction::KBZ_VictimPhysicsHandler_OnTriggerEnter);
        handlers_.emplace_back(h);
    }
}

void KBZ_VictimReaction::OnDestroy() {
    for (auto& h : handlers_)
        if (h)
            h->onTriggerEnter.Remove(this,
                                     &KBZ_VictimReaction::KBZ_VictimPhysicsHandler_OnTriggerEnter);
    handlers_.clear();
}

void KBZ_VictimReaction::KBZ_VictimPhysicsHandler_OnTriggerEnter(Collider* other) {
    if (down_ || !other || !other->CompareTag("Projectile")) return;
    auto* ragdoll = GetComponent<RagdollController>();
    if (!ragdoll) return;
    // Set only once a ragdoll is known to exist. A projectile touching several parts then counts
    // as one fall.
    down_ = true;
    ++falls;
    if (auto* cc = GetComponent<CharacterController>()) cc->SetEnabled(false);
    ragdoll->EnableRagdoll();
    // The switch leaves the root body alone; the victim falls as a whole.
    if (!ragdoll->bones.empty())
        if (Rigidbody* hips = ragdoll->bones.front().get()) {
            hips->SetIsKinematic(false);
            hips->SetUseGravity(true);
        }
    StartCoroutine(GetUp());
}

Coroutine KBZ_VictimReaction::GetUp() {
    co_await WaitForSeconds(fallSeconds);
    auto* ragdoll = GetComponent<RagdollController>();
    if (!ragdoll) co_return;
    if (!ragdoll->bones.empty())
        if (Rigidbody* hips = ragdoll->bones.front().get()) {
            // Undoes the hips change made at the fall, before the ragdoll is switched off and the
            // pose eases back.
            hips->SetIsKinematic(true);
            hips->SetUseGravity(false);
            hips->SetVelocity(Vector3::zero());
        }
    ragdoll->DisableRagdoll();
    co_await WaitForSeconds(RagdollController::kAnimatorDelay);
    // Cleared only after the animator's delay, so with the default 3 s lying and 1.5 s easing,
    // contacts are ignored for about 4.5 s.
    down_ = false;
}
