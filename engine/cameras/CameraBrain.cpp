#include "engine/cameras/CameraBrain.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace Engine {

void CameraBrain::OnEnable() {
    // Whatever moved the camera while the brain was off, the rig takes over at once.
    cut_ = true;
    blending_ = false;
}

void CameraBrain::LateUpdate() {
    ManualUpdate(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void CameraBrain::ManualUpdate(float deltaTime) {
    Camera* cam = camera_.get();
    if (!cam) {
        cam = GetComponent<Camera>();
        camera_ = cam;
    }
    const float aspect = cam ? cam->aspect() : 1.0f;

    VirtualCamera* live = VirtualCamera::Highest();
    if (!live) {
        active_.reset();
        blending_ = false;
        return;
    }
    if (live != active_.get()) {
        // A camera that was not live has a stale state: it starts at its goal, and the blend
        // (from wherever the real camera is) hides the change.
        live->ResetDamping();
        const bool hadOne = active_.wasAssigned();
        active_ = live;
        blending_ = !cut_ && hadOne && defaultBlend > 0.0f;
        if (blending_) {
            blendElapsed_ = 0.0f;
            blendDuration_ = defaultBlend;
            blendFrom_.position = transform()->position();
            blendFrom_.rotation = transform()->rotation();
            blendFrom_.fieldOfView = cam ? cam->fieldOfView : live->fieldOfView;
        }
    } else if (cut_) {
        live->ResetDamping();
    }
    cut_ = false;

    live->UpdateCameraState(deltaTime, aspect);
    CameraState out = live->state();
    if (blending_) {
        blendElapsed_ += deltaTime;
        const float t = Mathf::Clamp01(blendElapsed_ / blendDuration_);
        const float eased = t * t * (3.0f - 2.0f * t);
        out.position = Vector3::LerpUnclamped(blendFrom_.position, out.position, eased);
        out.rotation = Quaternion::Slerp(blendFrom_.rotation, out.rotation, eased);
        out.fieldOfView = Mathf::LerpUnclamped(blendFrom_.fieldOfView, out.fieldOfView, eased);
        if (t >= 1.0f) blending_ = false;
    }
    Apply(out);
}

void CameraBrain::Apply(const CameraState& s) {
    transform()->SetPositionAndRotation(s.position, s.rotation);
    if (updateFieldOfView)
        if (Camera* cam = camera_.get()) cam->fieldOfView = s.fieldOfView;
}

}  // namespace Engine
