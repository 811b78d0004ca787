#pragma once
// The ragdoll bodies of a character in hierarchy order: the main body (hips) first, then the
// bodies a hit throws hardest (the upper body: spine, head, arms), then the legs.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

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

    // A ragdoll whose bodies' centres of mass all stayed within kSettleDistance of where they
    // were kSettleWindow of simulated time ago is put to sleep (checked every half window). A
    // body lying on the ground can keep a twitch fast enough to stay awake (a limb dropping
    // off a joint limit and caught by it again, a forearm twisting back and forth), so the
    // ragdoll would jitter on the spot forever, going nowhere. A limb swinging about its joint
    // or rolling moves its centre.
    static constexpr float kSettleWindow = 0.5f;     // s
    static constexpr float kSettleDistance = 0.01f;  // m
    void FixedUpdate() override;

private:
    // Centres at the last two checks, the older first; empty while not simulated.
    std::vector<Vector3> settleCentres_;
    int settleChecks_ = 0;
    float settleClock_ = 0.0f;
};

}  // namespace Engine
