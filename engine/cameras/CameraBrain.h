#pragma once
// Sits on the main camera and moves it to the live virtual camera after all per-frame
// updates. When the live virtual camera changes, the brain blends from where the camera was
// to the new one over defaultBlend seconds (ease in and out). Switched off (SetEnabled(false))
// it leaves the camera alone, so other code may move it freely; switched on again it cuts
// straight to the live virtual camera.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/cameras/VirtualCamera.h"

namespace Engine {

class Camera;

class CameraBrain : public Behaviour {
public:
    // Seconds of a blend between virtual cameras; 0 cuts.
    float defaultBlend = 0.5f;
    // Run the rig on unscaled time (by default a slow motion slows the camera too).
    bool ignoreTimeScale = false;
    // Copy the virtual camera's field of view to the camera.
    bool updateFieldOfView = true;

    // The virtual camera the brain follows now (null when none is live).
    VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blending_; }

    // One update of the rig with that delta time (LateUpdate calls it with the frame's).
    void ManualUpdate(float deltaTime);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply(const CameraState& s);

    Ref<VirtualCamera> active_;
    Ref<Camera> camera_;
    bool cut_ = true;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    CameraState blendFrom_;
};

}  // namespace Engine
