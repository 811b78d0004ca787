/*
 * Gives the player its finishing rank when a game starts and turns its z position into the
 * progress shown on the HUD.
 */
#include "templates/runner/RunnerLevel.h"

#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "framework/GameManager.h"
#include "framework/HUDLink.h"
#include "templates/runner/CharacterPlayer.h"

namespace Brisk {

void RunnerLevel::Awake() {
    Instance = this;
    GameManager::OnGameStart.Add(this, &RunnerLevel::GameManager_OnGameStart);
}

void RunnerLevel::OnDestroy() {
    GameManager::OnGameStart.Remove(this, &RunnerLevel::GameManager_OnGameStart);
    if (Instance.get() == this) Instance.reset();
}

void RunnerLevel::GameManager_OnGameStart() {
    if (CharacterPlayer* p = player.get()) p->rank = 1;
}

void RunnerLevel::Update() {
    const CharacterPlayer* p = player.get();
    // Also keeps the division below away from zero.
    if (!p || arrivalZ <= 0.0f) return;
    // At z 60 of 240 this is 0.25; positions before the start or past the arrival are held at 0
    // and 1.
    progression = Engine::Mathf::Clamp01(p->transform()->position().z / arrivalZ);
    HUDLink::SetProgression(progression);
}

}  // namespace Brisk
