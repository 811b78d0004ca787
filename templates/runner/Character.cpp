/*
 * Runs a character as a small state machine: DoAction points to the step to run each frame, or is
 * null when it stands still. The game start event installs the moving step, which turns direction
 * and the body state's speed into a controller velocity. Trigger contacts feed back into this by
 * recording checkpoints or ending the run. Derived classes steer by writing direction.x and input,
 * and can override the virtual steps.
 */
#include "templates/runner/Character.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "framework/GameManager.h"

namespace Brisk {

using Engine::Vector3;

void Character::Start() {
    GameManager::OnGameEnd.Add(this, &Character::GameManager_OnGameEnd);
    GameManager::OnGameStart.Add(this, &Character::GameManager_OnGameStart);

    bool found = false;
    // The first matching entry wins, so later duplicates of a state have no effect.
    for (const BodyStateValue& v : bodyStateValues) {
        if (v.bodyState != bodyState) continue;
        currentBodyStateValue = v;
        found = true;
        break;
    }
    if (!found) {
        currentBodyStateValue = BodyStateValue{};
        Engine::Debug::LogWarning(gameObject()->name +
                                  ": bodyStateValues has no entry for its bodyState " +
                                  std::to_string(static_cast<int>(bodyState)) +
                                  "; running at the default speed factor 5");
    }
    // The start position counts as the first checkpoint, so there is a valid one before any
    // trigger is crossed.
    checkPointPosition = transform()->position();
    for (RagdollPart& part : ragdollParts) {
        // Limbs without colliders and with kinematic bodies neither block the controller nor fall
        // away from the animated pose.
        if (Engine::Collider* c = part.collider.get()) c->SetEnabled(false);
        if (Engine::Rigidbody* rb = part.rigidbody.get()) {
            rb->SetIsKinematic(true);
            rb->gameObject()->SetLayer(kRagdollLayer);
        }
    }
}

void Character::OnDestroy() {
    GameManager::OnGameEnd.Remove(this, &Character::GameManager_OnGameEnd);
    GameManager::OnGameStart.Remove(this, &Character::GameManager_OnGameStart);
}

void Character::Update() {
    if (DoAction) (this->*DoAction)();
    // The timer advances only during invisibility and returns to 0 when it expires, so the next
    // period lasts its full length. Defeat freezes it.
    if (isInvisibility && !isDefeated) {
        cooldownInvisibility += Engine::Time::deltaTime();
        if (cooldownInvisibility >= durationInvisibility) {
            cooldownInvisibility = 0.0f;
            isInvisibility = false;
        }
    }
}

void Character::GameManager_OnGameStart() { SetModeMove(); }
void Character::GameManager_OnGameEnd(bool /*_success*/) {}

void Character::SetModeMove() {
    // The pointer and isMoving must change together: RunnerObstacle relies on isMoving to tell a
    // running character from a waiting one.
    isMoving = true;
    DoAction = &Character::DoActionMove;
}

void Character::SetModeVoid() {
    DoAction = nullptr;
    isMoving = false;
}

void Character::DoActionMove() { Move(); }

void Character::Move() {
    direction.z = 1.0f;
    direction.x = Engine::Mathf::Clamp(direction.x, -maxHorizontalValue, maxHorizontalValue);
    if (!input) {
        // With no finger down the sideways speed decays towards 0. At 0.02 s per frame f is 0.2,
        // so 0.8 becomes 0.64, then 0.512; the clamp stops frames longer than 0.1 s from
        // overshooting to the other side.
        const float f = Engine::Mathf::Clamp(Engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
        direction.x = direction.x + (0.0f - direction.x) * f;
    }
    currentSpeed = currentBodyStateValue.speedFactor * speedMultiplicator;
    if (Engine::Animator* a = animator.get()) {
        const float full = speedMultiplicator * currentBodyStateValue.speedFactor;
        // The test avoids a division by zero when either factor is 0.
        a->SetFloat("walkingSpeed", full != 0.0f ? currentSpeed / full : 0.0f);
        a->SetBool(animIsWalking, isMoving);
    }
    Engine::CharacterController* cc = controller.get();
    // This is a velocity in units per second, hence no deltaTime. The enabled check matters after
    // Arrived, which switches the controller off but leaves DoAction installed.
    if (cc && cc->enabled()) cc->SimpleMove({direction.x, direction.y, direction.z * currentSpeed});
}

void Character::OnTriggerEnter(Engine::Collider* other) {
    if (!other) return;
    Engine::GameObject* go = other->gameObject();
    // The layer is tested first, so a checkpoint trigger also tagged as the arrival counts only as
    // a checkpoint.
    if (go->layer() == kCheckpointLayer)
        checkPointPosition = go->transform()->position();
    else if (go->CompareTag(kArrivalTag))
        Arrived();
}

void Character::Arrived() {
    if (isArrived) return;
    isArrived = true;
    if (Engine::GameObject* mark = groundMark.get()) mark->SetActive(false);
    if (Engine::CharacterController* cc = controller.get()) cc->SetEnabled(false);
    Engine::Tweens::Rotate(transform(), Vector3(0, 180, 0), 0.3f).SetDelay(rank == 1 ? 0.2f : 0.5f);
}

void Character::DoDefeated() {
    if (isDefeated) return;
    // Clears the steering as well, so no leftover sideways speed survives the stop.
    direction = Vector3::zero();
    isDefeated = true;
    SetModeVoid();
}

}  // namespace Brisk
