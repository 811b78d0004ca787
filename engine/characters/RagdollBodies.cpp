/*
 * Switches a character's bodies between animation-driven and simulated, and puts a simulated set
 * to sleep once it has stopped going anywhere. FixedUpdate samples the centres of mass about every
 * quarter second and compares each with its place two samples earlier. IsAtRest judges by current
 * speeds instead and uses none of that history.
 */
#include "engine/characters/RagdollBodies.h"

#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void RagdollBodies::SetSimulated(bool simulated) {
    for (auto& ref : bodies)
        if (Rigidbody* rb = ref.get()) {
            rb->SetUseGravity(simulated);
            rb->SetIsKinematic(!simulated);
            if (simulated) {
                rb->SetVelocity(Vector3::zero());
                rb->SetAngularVelocity(Vector3::zero());
            }
        }
}

bool RagdollBodies::IsAtRest(float maxSpeed, float maxSpin) const {
    for (auto& ref : bodies) {
        Rigidbody* rb = ref.get();
        // Missing and kinematic bodies are skipped, so an empty list or a fully animated character
        // counts as at rest.
        if (!rb || rb->isKinematic() || rb->IsSleeping()) continue;
        if (rb->velocity().magnitude() > maxSpeed || rb->angularVelocity().magnitude() > maxSpin)
            return false;
    }
    return true;
}

void RagdollBodies::FixedUpdate() {
    settleClock_ += Time::fixedDeltaTime();
    if (settleClock_ < 0.5f * kSettleWindow) return;
    settleClock_ = 0.0f;
    const size_t n = bodies.size();
    bool simulated = n > 0, awake = false;
    for (auto& ref : bodies) {
        Rigidbody* rb = ref.get();
        if (!rb || rb->isKinematic())
            simulated = false;
        else if (!rb->IsSleeping())
            awake = true;
    }
    // One missing or kinematic body drops the history, so the code below can dereference each ref.
    if (!simulated) {
        settleCentres_.clear();
        settleChecks_ = 0;
        return;
    }
    if (settleCentres_.size() != 2 * n) {
        settleCentres_.assign(2 * n, Vector3::zero());
        settleChecks_ = 0;
    }
    // Slots alternate: the one about to be overwritten holds the centres of a window ago.
    Vector3* older = &settleCentres_[(settleChecks_ % 2) * n];
    // The third check (settleChecks_ is 2) reads slot 0, written by the first; earlier checks have
    // nothing a window old to compare.
    bool still = settleChecks_ >= 2;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 now = bodies[i]->worldCenterOfMass();
        still = still && Vector3::Distance(now, older[i]) < kSettleDistance;
        older[i] = now;
    }
    ++settleChecks_;
    if (still && awake)
        for (auto& ref : bodies) ref->Sleep();
}

}  // namespace Engine
