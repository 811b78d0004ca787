/*
 * Splits the work between the two clocks: Update reads the stick and works out a push and a
 * facing, and FixedUpdate applies the latest of both to the rigidbody. Several physics steps may
 * therefore reuse one frame's values.
 */
#include "templates/joystick/PlayerController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

void PlayerController::Awake() {
    rb = GetComponentInChildren<Engine::Rigidbody>();
    mainCam = Engine::Camera::main();
}

void PlayerController::Update() {
    if (!active) {
        // Clears the push so nothing stale is applied on reactivation; FixedUpdate also stops,
        // leaving the body to its drag.
        inputDirection = Vector2::zero();
        targetVelocity = Vector3::zero();
        return;
    }
    Vector2 v = joystickData ? joystickData->Value.joystick : Vector2::zero();
    if (normalized) {
        const float m = std::sqrt(v.x * v.x + v.y * v.y);
        v = m > 0.0f ? v / m : Vector2::zero();
    }
    const float yaw = mainCam ? mainCam->transform()->eulerAngles().y : 0.0f;
    // The sign is negative because yaw turns clockwise seen from above. At yaw 90, theta is -90,
    // so c = 0 and s = -1, and stick up (0, 1) becomes (1, 0): world +X, the camera's forward.
    const float theta = -yaw * Engine::Mathf::PI / 180.0f;
    const float c = std::cos(theta), s = std::sin(theta);
    inputDirection = {v.x * c - v.y * s, v.x * s + v.y * c};
    targetVelocity = Vector3(inputDirection.x, 0.0f, inputDirection.y) * speed;
    // Near zero there is no direction to look in, so the last facing is kept. At speed 100 the
    // threshold is a deflection of 0.001.
    if (targetVelocity.magnitude() > 0.1f)
        targetRotation = Quaternion::Slerp(targetRotation, Quaternion::LookRotation(targetVelocity),
                                           Engine::Time::deltaTime() * 10.0f);
    if (playerPosition) playerPosition->Value = transform()->position();
    if (Engine::Animator* a = animator.get()) {
        const float speedNow = rb ? rb->velocity().magnitude() : 0.0f;
        a->SetFloat(Velocity, speedNow * animationVelocityFactor);
    }
}

void PlayerController::FixedUpdate() {
    if (!active) return;
    Engine::Rigidbody* body = rb.get();
    if (!body) return;
    // Acceleration mode ignores the body's mass, so changing the mass leaves its own top speed
    // alone.
    body->AddForce(targetVelocity, Engine::ForceMode::Acceleration);
    body->MoveRotation(targetRotation.normalized());
}
