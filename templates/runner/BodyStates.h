#pragma once
// The records of a runner's body: which limbs it still has (a game built on the runner may
// knock them off) with the speed factor of each state, and the limbs of its ragdoll.
#include "engine/Object.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Brisk {

enum class eBodyState { normal = 0, leftLeg = 1, rightLeg = 2, noLegs = 3, noMembers = 4 };

struct BodyStateValue {
    eBodyState bodyState = eBodyState::normal;
    // Multiplied by the character's speedMultiplicator: units per second of forward speed.
    float speedFactor = 5.0f;
};

// One limb of the character's ragdoll, kept passive while the character runs.
struct RagdollPart {
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::Collider> collider;
};

}  // namespace Brisk
