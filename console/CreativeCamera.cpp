#include "console/CreativeCamera.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"

namespace OrvaGames::OrvaConsole {

using Engine::Camera;
using Engine::Quaternion;
using Engine::Vector3;

Camera* CreativeCamera::PreviousCamera() {
    if (Camera* c = previousCamera.get()) return c;
    Camera* main = Camera::main();
    if (!main || main == cameraComponent.get()) return nullptr;
    previousCamera = main;
    // A new main camera while this one renders (the scene was reloaded): it stands aside too.
    if (IsActive()) {
        previousClearFlags = main->clearFlags;
        previousColor = main->backgroundColor;
        cameraComponent->standsInFor = main;
        main->SetEnabled(false);
    }
    return main;
}

bool CreativeCamera::IsActive() const {
    const Camera* own = cameraComponent.get();
    return own && own->enabled();
}

void CreativeCamera::SetIsActive(bool value) {
    Camera* own = cameraComponent.get();
    if (!own || own->enabled() == value) return;
    if (value) {
        Camera* main = Camera::main();
        if (main != own) previousCamera = main;
        if (Camera* prev = previousCamera.get()) {
            previousClearFlags = prev->clearFlags;
            previousColor = prev->backgroundColor;
            own->fieldOfView = prev->fieldOfView;
            // Seen through the same lens as the game: what the main camera shows up close (the
            // thrower's hand) and far away stays in view.
            own->nearClipPlane = prev->nearClipPlane;
            own->farClipPlane = prev->farClipPlane;
            own->depth = prev->depth;
            own->clearFlags = previousClearFlags;
            CopyPoseOf(*prev);
        }
        own->standsInFor = previousCamera.get();
        Camera::SetupCurrent(own);
    } else {
        own->standsInFor = nullptr;
        Camera::SetupCurrent(previousCamera.get());
    }
    own->SetEnabled(value);
    if (Camera* prev = previousCamera.get()) prev->SetEnabled(!value);
}

void CreativeCamera::SetGreenBackgroundColor(Engine::Color color) {
    greenBackgroundColor_ = color;
    if (GreenBackground()) cameraComponent->backgroundColor = color;
}

bool CreativeCamera::GreenBackground() const {
    const Camera* own = cameraComponent.get();
    return own && own->clearFlags == Engine::CameraClearFlags::SolidColor;
}

void CreativeCamera::SetGreenBackground(bool value) {
    Camera* own = cameraComponent.get();
    if (!own) return;
    if (value) {
        own->clearFlags = Engine::CameraClearFlags::SolidColor;
        own->backgroundColor = greenBackgroundColor_;
    } else {
        own->clearFlags = previousClearFlags;
        own->backgroundColor = previousColor;
    }
}

Vector3 CreativeCamera::AbsolutePosition() const { return transform()->position(); }

void CreativeCamera::SetAbsolutePosition(Vector3 position) { transform()->SetPosition(position); }

float CreativeCamera::FieldOfView() const {
    const Camera* own = cameraComponent.get();
    return own ? own->fieldOfView : 0.0f;
}

void CreativeCamera::SetFieldOfView(float degrees) {
    // A lens the projection can use: a field of view outside (0, 180) has no frustum.
    if (!(degrees > 0.0f && degrees < 180.0f)) return;
    if (Camera* own = cameraComponent.get()) own->fieldOfView = degrees;
}

void CreativeCamera::Reset() {
    Camera* main = PreviousCamera();
    if (main) CopyPoseOf(*main);
    FollowMainCamera = true;
    SetGreenBackground(false);
    if (Camera* own = cameraComponent.get(); own && main) own->fieldOfView = main->fieldOfView;
}

void CreativeCamera::Awake() {
    Camera* own = gameObject()->AddComponent<Camera>();
    cameraComponent = own;
    own->backgroundColor = greenBackgroundColor_;
    if (Camera* main = PreviousCamera()) {
        // Until it first takes over, the camera looks like the main one.
        previousClearFlags = main->clearFlags;
        previousColor = main->backgroundColor;
        own->nearClipPlane = main->nearClipPlane;
        own->farClipPlane = main->farClipPlane;
    }
    Reset();
    // The new camera starts enabled: this turns it off and gives the screen back to the main
    // camera.
    SetIsActive(false);
}

void CreativeCamera::Update() {
    if (offset.x == 0 && offset.y == 0 && zoom == 0 && yaw == 0 && roll == 0 && pitch == 0) return;
    Engine::Transform* t = transform();
    Vector3 position = t->position();
    Quaternion r = t->rotation();
    position += (r * Vector3::right()) * (offset.x / 3.0f);
    position += (r * Vector3::up()) * (offset.y / 3.0f);
    position += (r * Vector3::forward()) * (zoom / 3.0f);
    // Each turn is about the camera's own axis as it stands after the previous turn.
    r = r * Quaternion::AngleAxis(yaw, Vector3::up());
    r = r * Quaternion::AngleAxis(roll, Vector3::forward());
    r = r * Quaternion::AngleAxis(pitch, Vector3::right());
    t->SetPositionAndRotation(position, r);
}

void CreativeCamera::LateUpdate() {
    // Following happens here rather than in Update: the camera rig moves the main camera in
    // its own LateUpdate, and comparing the pose only once the frame's updates are done
    // catches every move, whichever of the two runs first.
    Camera* main = PreviousCamera();
    if (!main) return;
    if (recorded_.get() != main) {
        RecordMainCamera(*main);
        return;
    }
    if (FollowMainCamera) {
        Engine::Transform* t = transform();
        const Engine::Transform* m = main->transform();
        const Vector3 moved = m->position() - previousMainCameraPosition;
        const Quaternion now = m->rotation();
        if (moved.x != 0 || moved.y != 0 || moved.z != 0) t->SetPosition(t->position() + moved);
        if (!Quaternion::Identical(now, previousMainCameraRotation)) {
            const Vector3 before = previousMainCameraRotation.eulerAngles();
            const Vector3 after = now.eulerAngles();
            Vector3 own = t->eulerAngles();
            own.x += Engine::Mathf::DeltaAngle(before.x, after.x);
            own.y += Engine::Mathf::DeltaAngle(before.y, after.y);
            own.z += Engine::Mathf::DeltaAngle(before.z, after.z);
            t->SetEulerAngles(own);
        }
    }
    RecordMainCamera(*main);
}

void CreativeCamera::OnDestroy() {
    if (!IsActive()) return;
    if (Camera* prev = previousCamera.get()) {
        prev->SetEnabled(true);
        Camera::SetupCurrent(prev);
    }
}

void CreativeCamera::RecordMainCamera(const Camera& main) {
    previousMainCameraPosition = main.transform()->position();
    previousMainCameraRotation = main.transform()->rotation();
    recorded_ = const_cast<Camera*>(&main);
}

void CreativeCamera::CopyPoseOf(const Camera& main) {
    transform()->SetPositionAndRotation(main.transform()->position(), main.transform()->rotation());
    // Following starts from here: moves the main camera made before are already in the pose.
    RecordMainCamera(main);
}

}  // namespace OrvaGames::OrvaConsole

#include "framework/DebuggableReflectionCore.h"

// The free camera's controls, in the panel's group "CreativeCamera": the pan pad, the dolly
// and turn sliders (which spring back to 0 when let go), and the switches.
ORVA_DEBUGGABLES(OrvaGames::OrvaConsole::CreativeCamera) {
    ORVA_FIELD(offset, DebuggableFieldAttribute("CreativeCamera").Layout(LayoutOption::Joystick));
    ORVA_FIELD(zoom, DebuggableFieldAttribute("CreativeCamera").Layout(LayoutOption::ZoomSlider));
    ORVA_FIELD(yaw, DebuggableFieldAttribute("CreativeCamera").Layout(LayoutOption::ZoomSlider));
    ORVA_FIELD(roll, DebuggableFieldAttribute("CreativeCamera").Layout(LayoutOption::ZoomSlider));
    ORVA_FIELD(pitch, DebuggableFieldAttribute("CreativeCamera").Layout(LayoutOption::ZoomSlider));
    ORVA_FIELD(FollowMainCamera, DebuggableFieldAttribute("CreativeCamera"));
    ORVA_PROPERTY(bool, IsActive, &Self::IsActive, &Self::SetIsActive,
                  DebuggableFieldAttribute("CreativeCamera"));
    ORVA_PROPERTY(Engine::Color, GreenBackgroundColor, &Self::GreenBackgroundColor,
                  &Self::SetGreenBackgroundColor, DebuggableFieldAttribute("CreativeCamera"));
    ORVA_PROPERTY(bool, GreenBackground, &Self::GreenBackground, &Self::SetGreenBackground,
                  DebuggableFieldAttribute("CreativeCamera"));
    ORVA_PROPERTY(Engine::Vector3, AbsolutePosition, &Self::AbsolutePosition,
                  &Self::SetAbsolutePosition, DebuggableFieldAttribute("CreativeCamera"));
    ORVA_PROPERTY(float, FieldOfView, &Self::FieldOfView, &Self::SetFieldOfView,
                  DebuggableFieldAttribute("CreativeCamera"));
    ORVA_ACTION(Reset, DebuggableActionAttribute("CreativeCamera"));
}
