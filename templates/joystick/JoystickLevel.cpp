/*
 * Referees the crate-pushing game: each frame it counts the crates that have dropped, shows their
 * share on the HUD and, while a game runs, checks for a loss and then a win. The game's start and
 * end events switch the playing flag and the player's active flag together. End clears playing
 * before it tells the hub, so later frames cannot send a second result.
 */
#include "templates/joystick/JoystickLevel.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "framework/GameManager.h"
#include "framework/HUDLink.h"
#include "framework/HapticManager.h"
#include "templates/demo/GameCamera.h"
#include "templates/joystick/PlayerController.h"

namespace Brisk {

void JoystickLevel::Awake() {
    Instance = this;
    GameManager::OnGameStart.Add(this, &JoystickLevel::GameManager_OnGameStart);
    GameManager::OnGameEnd.Add(this, &JoystickLevel::GameManager_OnGameEnd);
}

void JoystickLevel::Start() {
    // Until the game starts the stick moves nothing.
    if (PlayerController* p = player.get()) {
        p->active = playing;
        if (Demo::GameCamera* cam = Demo::GameCamera::Instance.get()) cam->target = p->transform();
    }
}

void JoystickLevel::OnDestroy() {
    GameManager::OnGameStart.Remove(this, &JoystickLevel::GameManager_OnGameStart);
    GameManager::OnGameEnd.Remove(this, &JoystickLevel::GameManager_OnGameEnd);
    // Cleared only while it still points here, so a newer level that has taken over keeps its
    // place.
    if (Instance.get() == this) Instance.reset();
}

void JoystickLevel::GameManager_OnGameStart() {
    playing = true;
    elapsed = 0.0f;
    if (PlayerController* p = player.get()) p->active = true;
}

void JoystickLevel::GameManager_OnGameEnd(bool /*success*/) {
    playing = false;
    if (PlayerController* p = player.get()) p->active = false;
}

// A crate that no longer exists counts as fallen, so it cannot hold up the win.
bool JoystickLevel::OnGround(const Engine::Rigidbody* crate) {
    return crate && crate->transform()->position().y > kFallenHeight;
}

void JoystickLevel::Update() {
    int fallen = 0;
    for (const Engine::Ref<Engine::Rigidbody>& c : crates)
        if (!OnGround(c.get())) ++fallen;
    // Two crates dropping in the same frame give one tap, as the totals are compared.
    if (fallen > cratesFallen) Haptic::HapticManager::CallHaptic(Haptic::HapticTypes::LightImpact);
    cratesFallen = fallen;
    if (!crates.empty())
        HUDLink::SetProgression(static_cast<float>(fallen) / static_cast<float>(crates.size()));
    if (!playing) return;
    elapsed += Engine::Time::deltaTime();
    const PlayerController* p = player.get();
    // Tested before the win, so if the last crate drops on the frame the time runs out, the game
    // is lost.
    if (!p || p->transform()->position().y < kFallenHeight || elapsed >= timeLimit) {
        End(false);
        return;
    }
    // With no crates 0 equals 0, and the game is won on its first frame.
    if (fallen == static_cast<int>(crates.size())) End(true);
}

void JoystickLevel::End(bool success) {
    playing = false;
    Haptic::HapticManager::CallHaptic(success ? Haptic::HapticTypes::Success
                                              : Haptic::HapticTypes::Failure);
    if (GameManager* hub = GameManager::Instance.get()) hub->EndGame(success);
}

}  // namespace Brisk
