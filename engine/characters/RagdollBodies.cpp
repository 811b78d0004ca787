#include "engine/characters/RagdollBodies.h"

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
        if (!rb || rb->isKinematic() || rb->IsSleeping()) continue;
        if (rb->velocity().magnitude() > maxSpeed || rb->angularVelocity().magnitude() > maxSpin)
            return false;
    }
    return true;
}

}  // namespace Engine
