#pragma once
// Drives a physics body across the ground from an on-screen joystick: the stick's direction is
// taken relative to the camera's heading (stick up = the camera's forward on the ground), the
// body is pushed towards it every physics step as an acceleration of speed x deflection, and
// turned smoothly to face where it goes. The body's position is published every frame.
//
// The body's top speed is set by the rigid body's drag (authored with it): speed x (1 + 0.02 x
// drag) / drag with the 0.02 s physics step, 8.25 units/s with the defaults and a drag of 16.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "framework/DataBank/JoystickData.h"
#include "framework/DataBank/Vector3ScriptableData.h"

namespace Engine {
class Animator;
class Camera;
class Rigidbody;
}  // namespace Engine

class PlayerController : public Engine::Behaviour {
public:
    // The animator's parameter for the body's speed.
    static inline const std::string Velocity = "Velocity";

    // Authored.
    std::shared_ptr<OrvaGames::Internal::DataBank::JoystickData> joystickData;
    std::shared_ptr<OrvaGames::Internal::DataBank::Vector3ScriptableData> playerPosition;
    Engine::Ref<Engine::Animator> animator;
    bool normalized = false;  // the stick's direction only, at full strength
    float speed = 100.0f;     // units/s^2 per unit of deflection
    float animationVelocityFactor = 1.0f;

    // Found when created.
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::Camera> mainCam;

    Engine::Vector3 targetVelocity;
    Engine::Quaternion targetRotation = Engine::Quaternion::identity();
    Engine::Vector2 inputDirection;
    bool active = true;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};
