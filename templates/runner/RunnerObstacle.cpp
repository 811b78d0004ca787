/*
 * Defeats a running character that enters the trigger, and ends the game as lost if it is the
 * player's.
 */
#include "templates/runner/RunnerObstacle.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/GameManager.h"
#include "framework/HapticManager.h"
#include "templates/runner/CharacterPlayer.h"

namespace Brisk {

void RunnerObstacle::OnTriggerEnter(Engine::Collider* other) {
    if (!other) return;
    auto* runner = other->gameObject()->GetComponent<Character>();
    // Each of these states makes the contact count for nothing, so a finished or already defeated
    // runner cannot end the game again.
    if (!runner || runner->isDefeated || runner->isArrived || runner->isInvisibility) return;
    if (!runner->isMoving) return;  // a runner waiting at the start is not hit by anything
    // Defeat is recorded before the game ends, so further contacts are already ignored by then.
    runner->DoDefeated();
    if (runner == CharacterPlayer::Instance.get()) {
        Haptic::HapticManager::CallHaptic(Haptic::HapticTypes::Failure);
        if (GameManager* hub = GameManager::Instance.get()) hub->EndGame(false);
    }
}

}  // namespace Brisk
