/*
 * Connects touch events to the base character's steering fields and reports the finish to the
 * GameManager. The handlers live from Start until arrival or destruction, whichever comes first.
 * Steering is only stored here; the base Move clamps and applies it on the next frame.
 */
#include "templates/runner/CharacterPlayer.h"

#include "framework/Controller.h"
#include "framework/GameManager.h"
#include "framework/HUDLink.h"
#include "framework/HapticManager.h"

namespace Brisk {

void CharacterPlayer::Awake() {
    Character::Awake();
    Instance = this;
}

void CharacterPlayer::Start() {
    Character::Start();
    Controller::OnTouchEnter.Add(this, &CharacterPlayer::Controller_OnTouchEnter);
    Controller::OnTouchDrag.Add(this, &CharacterPlayer::Controller_OnTouchDrag);
    Controller::OnTouchRelease.Add(this, &CharacterPlayer::Controller_OnTouchRelease);
}

void CharacterPlayer::Update() { Character::Update(); }

void CharacterPlayer::OnDestroy() {
    Character::OnDestroy();
    RemoveTouchHandlers();
    if (Instance.get() == this) Instance.reset();
}

// Runs at arrival and again on destruction, so removing a handler that is already gone has to be
// harmless.
void CharacterPlayer::RemoveTouchHandlers() {
    Controller::OnTouchEnter.Remove(this, &CharacterPlayer::Controller_OnTouchEnter);
    Controller::OnTouchDrag.Remove(this, &CharacterPlayer::Controller_OnTouchDrag);
    Controller::OnTouchRelease.Remove(this, &CharacterPlayer::Controller_OnTouchRelease);
}

void CharacterPlayer::Arrived() {
    // A second contact would end a game that has already ended.
    if (isArrived) return;
    Character::Arrived();
    RemoveTouchHandlers();
    // The rank must be set before arrival; RunnerLevel sets it to 1 when the game starts.
    if (GameManager* hub = GameManager::Instance.get()) hub->EndGame(rank == 1);
    Haptic::HapticManager::CallHaptic(Haptic::HapticTypes::Success);
}

void CharacterPlayer::Controller_OnTouchEnter(Engine::Vector2 inputPos) {
    inputStartPos = inputPos;
    input = true;
    HUDLink::ActiveVirtualStick(inputPos);
}

void CharacterPlayer::Controller_OnTouchDrag(Engine::Vector2 inputPos) {
    // While slapped, the runner keeps its sideways speed and reference point, so the next accepted
    // drag is measured from the last position taken before the slap.
    if (isSlapped) return;
    // With inputSensibility 40, a drag from 0.50 to 0.52 asks for 0.02 x 40 = 0.8 units/s.
    direction.x = (inputPos.x - inputStartPos.x) * inputSensibility;
    inputStartPos = inputPos;
    HUDLink::MoveVirtualStick(inputPos);
}

void CharacterPlayer::Controller_OnTouchRelease(Engine::Vector2 /*inputPos*/) {
    // From here on Move eases the sideways speed back to 0.
    input = false;
    HUDLink::InactiveVirtualStick();
}

}  // namespace Brisk
