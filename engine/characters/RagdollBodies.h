#pragma once
// The ragdoll bodies of a character in hierarchy order: the main body (hips) first, then the
// bodies a hit throws hardest (the upper body: spine, head, arms), then the legs.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine {

class Rigidbody;

class RagdollBodies : public Behaviour {
public:
    std::vector<Ref<Rigidbody>> bodies;

    Rigidbody* mainBody() const { return bodies.empty() ? nullptr : bodies.front().get(); }
    // Simulated (dynamic, with gravity) or driven by the animation (kinematic, no gravity).
    void SetSimulated(bool simulated);
    // True when every body is at rest (asleep or slower than the thresholds).
    bool IsAtRest(float maxSpeed = 0.05f, float maxSpin = 0.2f) const;
};

}  // namespace Engine
