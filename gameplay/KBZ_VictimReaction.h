#pragma once
// How the shipped victim takes a stray projectile: it listens to the KBZ_VictimPhysicsHandler
// of its body parts, and a "Projectile" contact drops it as a ragdoll (RagdollController); it
// eases back to its pose after fallSeconds of scaled time and the animator takes over 1.5 s
// later. A victim counts for nothing in the level's tally.
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace Engine {
class Collider;
}  // namespace Engine
class KBZ_VictimPhysicsHandler;
class RagdollController;

class KBZ_VictimReaction : public Engine::Behaviour {
public:
    // Seconds of scaled time a victim lies before easing back up.
    float fallSeconds = 3.0f;
    // Times the victim has been knocked over.
    int falls = 0;

    void KBZ_VictimPhysicsHandler_OnTriggerEnter(Engine::Collider* other);

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Coroutine GetUp();
    std::vector<Engine::Ref<KBZ_VictimPhysicsHandler>> handlers_;
    bool down_ = false;
};
