#pragma once
// The game the joystick template plays, on the root of each level: push every crate off the
// edges of the ground to win; falling off yourself, or running out of time, loses. The body
// is driven only while a game runs; the top HUD's bar shows the share of crates pushed off.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine {
class Rigidbody;
}
class PlayerController;

namespace Brisk {

class JoystickLevel : public Engine::Behaviour {
public:
    static inline Engine::Ref<JoystickLevel> Instance;  // the level being played
    // Below this height a crate or the body has fallen off.
    static constexpr float kFallenHeight = -2.0f;

    float halfSize = 10.0f;   // the ground runs from -halfSize to +halfSize on x and z
    float timeLimit = 90.0f;  // seconds of game time
    Engine::Ref<PlayerController> player;
    std::vector<Engine::Ref<Engine::Rigidbody>> crates;

    bool playing = false;
    float elapsed = 0.0f;  // game seconds since the start
    int cratesFallen = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void GameManager_OnGameStart();
    void GameManager_OnGameEnd(bool success);

    // True when the crate is still on the ground (not fallen, not gone).
    static bool OnGround(const Engine::Rigidbody* crate);

private:
    void End(bool success);
};

}  // namespace Brisk
