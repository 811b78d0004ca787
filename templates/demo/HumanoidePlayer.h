#pragma once
// The demo's humanoid: during a game it walks where the finger drags (screen right is world
// +x, screen up world +z), turning towards the drag at rotationSpeed and following the top
// HUD's virtual stick; in first-person mode (forceFpsCamera) the HUD's twin joysticks drive it
// instead. Bumping into an object whose name contains "Enemy" loses the game; entering a
// trigger tagged "Finish" wins it. With hasStickProportionalSpeed the speed grows with the
// finger's distance from the drag anchor, full at joystickDistance.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "framework/GameSettings.h"

namespace Engine {
class CharacterController;
class GameObject;
}  // namespace Engine

namespace Brisk::Demo {

class HasSkin;

class HumanoidePlayer : public Engine::Behaviour {
public:
    static constexpr const char* kEnemyName = "Enemy";
    static constexpr const char* kFinishTag = "Finish";

    void (HumanoidePlayer::*DoAction)() = nullptr;
    Engine::Ref<HasSkin> skin;
    Engine::Ref<Engine::CharacterController> controller;
    float rotationSpeed = 1.0f;      // turn rate factor; 0 or less turns at once
    float maxSpeed = 3.0f;           // units per second
    float joystickDistance = 0.04f;  // normalised finger distance for full speed
    bool hasStickProportionalSpeed = false;
    Engine::Vector2 inputStartPos, inputDragPos;
    Engine::Vector3 direction;
    float curSpeed = 0.0f;
    bool isMoving = false;
    bool isDefeated = false;
    std::string animIsWalking = "isWalking";
    Engine::Ref<Engine::GameObject> fpsHands;
    GameSettings gameSettings;  // authored; reads forceFpsCamera

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;
    void OnTriggerEnter(Engine::Collider* other) override;

    void GameManager_OnGameStart();
    void GameManager_OnGameEnd(bool _success);
    void SetModeMove();
    void SetModeVoid();

    void Controller_OnTouchEnter(Engine::Vector2 position);
    void Controller_OnTouchDrag(Engine::Vector2 position);
    void Controller_OnTouchRelease(Engine::Vector2 position);
    void Controller_OnStartPosChanged(Engine::Vector2 position);

    void Defeat();
    void CompleteLevel();
    void DoActionMove();
    void Move(Engine::Vector3 movementDirection);
    void RotateTo(Engine::Vector3 directionToRotate);
    float GetJoystickDistanceRatio() const;

private:
    bool completed_ = false;  // the finish counts once, like a defeat
};

}  // namespace Brisk::Demo
