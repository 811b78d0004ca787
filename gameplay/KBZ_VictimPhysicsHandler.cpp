/*
 * Passes trigger entries on to the event when it has listeners.
 */
#include "gameplay/KBZ_VictimPhysicsHandler.h"

void KBZ_VictimPhysicsHandler::OnTriggerEnter(Engine::Collider* other) {
    if (onTriggerEnter.count() > 0) onTriggerEnter.Raise(other);
}
