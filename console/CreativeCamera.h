#pragma once
// The free camera of the creative tools ("Orva Creative Camera"): it can render in place of
// the game's main camera, pan, dolly and turn at rates held by the debug panel's joystick and
// spring-back sliders, follow the main camera's motion, and clear to a solid (green-screen)
// colour for keying. Every control is a registry item of the group "CreativeCamera".
//
// The rates are per frame, not per second, so the camera still moves while the game clock is
// frozen: offset (1, 0) moves it a third of a unit to its right each frame.
//
// While active it stands in for the main camera (Engine::Camera::standsInFor), so game code
// that asks for the main camera keeps aiming and framing with the game's own.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/Camera.h"

namespace OrvaGames::OrvaConsole {

class CreativeCamera : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "Orva Creative Camera";
    // Pure chroma green: the solid background the footage is keyed on until another is chosen.
    static constexpr Engine::Color DefaultGreen{0, 1, 0, 1};

    // The game's main camera this camera stands in for.
    Engine::Ref<Engine::Camera> previousCamera;
    // This object's own camera, added when created.
    Engine::Ref<Engine::Camera> cameraComponent;
    // The main camera's pose at the end of the last frame.
    Engine::Vector3 previousMainCameraPosition;
    Engine::Quaternion previousMainCameraRotation = Engine::Quaternion::identity();

    // Pan rate: sideways (x) and vertical (y), in thirds of a unit per frame.
    Engine::Vector2 offset;
    // Dolly rate along the view direction, in thirds of a unit per frame.
    float zoom = 0;
    // Turn rates about the camera's own up, forward and right axes, in degrees per frame.
    float yaw = 0;
    float roll = 0;
    float pitch = 0;
    // Move and turn along with the main camera.
    bool FollowMainCamera = true;

    // The main camera's clear mode and background colour, saved when this one takes over.
    Engine::CameraClearFlags previousClearFlags = Engine::CameraClearFlags::Skybox;
    Engine::Color previousColor;

    // The main camera (the live previousCamera; when it is missing or destroyed, the current
    // main camera is taken first). Null when the scene has none.
    Engine::Camera* PreviousCamera();

    bool IsActive() const;
    void SetIsActive(bool value);
    // The solid colour the camera clears to while GreenBackground is on.
    Engine::Color GreenBackgroundColor() const { return greenBackgroundColor_; }
    void SetGreenBackgroundColor(Engine::Color color);
    bool GreenBackground() const;
    void SetGreenBackground(bool value);
    Engine::Vector3 AbsolutePosition() const;
    void SetAbsolutePosition(Engine::Vector3 position);
    // Vertical field of view of the own camera, in degrees.
    float FieldOfView() const;
    void SetFieldOfView(float degrees);

    // Back to the main camera's pose and field of view, following it, on its own background.
    void Reset();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    // Gone while on screen: the main camera gets the screen back.
    void OnDestroy() override;

private:
    // Remembers the main camera's pose, so the next frame follows only what it moves after.
    void RecordMainCamera(const Engine::Camera& main);
    void CopyPoseOf(const Engine::Camera& main);

    Engine::Color greenBackgroundColor_ = DefaultGreen;
    // The camera whose pose previousMainCamera* hold, so that a new main camera (a scene
    // reload) is picked up without a jump.
    Engine::Ref<Engine::Camera> recorded_;
};

}  // namespace OrvaGames::OrvaConsole
