#pragma once
// Relays the trigger contacts of a victim's body part as an event, for whatever reacts to a
// victim being touched (KBZ_VictimReaction in the shipped victim).
#include "engine/Component.h"
#include "engine/Event.h"

namespace Engine {
class Collider;
}  // namespace Engine

class KBZ_VictimPhysicsHandler : public Engine::Behaviour {
public:
    // Raised with the entering collider.
    Engine::Event<Engine::Collider*> onTriggerEnter;

    void OnTriggerEnter(Engine::Collider* other) override;
};
