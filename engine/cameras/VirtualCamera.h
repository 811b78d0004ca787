#pragma once
// A virtual camera: a description of where the real camera should be and where it should
// look. It rides with its follow target at an authored offset and aims at its look-at
// target; the CameraBrain on the main camera picks the live virtual camera (highest
// priority, then the one enabled last) and copies its state to the real camera.
//
// Position: follow target + followOffset (in world axes, in the target's yaw frame, or in its
// full frame, see FollowBinding), reached with followDamping. Without a follow target the
// camera stays where its own object is.
// Aim: the look-at target's position (or, when the target carries a CameraTargetGroup, the
// group's position) + lookAtOffset, reached with aimDamping. Without a look-at target the
// camera keeps its own object's rotation.
// Lens: fieldOfView; looking at a group with adjustFieldOfView, the field of view is chosen
// so the group's bounds fill groupFramingSize of the screen, within minimumFOV..maximumFOV,
// and reached with zoomDamping.
//
// Damping times are seconds to cover 99% of a jump (see CameraDamper), the same at any frame
// rate. The virtual camera writes its result to its own transform while it is live. When it
// is (re-)enabled or its targets are warped it starts at its goal without damping.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace Engine {

class CameraTargetGroup;

// What a virtual camera asks of the real one.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical, degrees
};

enum class FollowBinding {
    WorldSpace,               // offset in world axes
    LockToTargetWithWorldUp,  // offset turned with the target's yaw only
    LockToTarget,             // offset turned with the target's full rotation
};

class VirtualCamera : public Behaviour {
public:
    // The live camera is the enabled one with the highest priority.
    int priority = 10;

    Ref<Transform> follow;
    Ref<Transform> lookAt;

    Vector3 followOffset;
    FollowBinding bindingMode = FollowBinding::WorldSpace;
    // Seconds per world axis; 0 follows rigidly.
    Vector3 followDamping;

    // Added to the aim point (and to a group's framed bounds), world units: a group of
    // characters listed by their feet is framed at chest height with (0, 0.9, 0).
    Vector3 lookAtOffset;
    // Seconds; 0 aims rigidly.
    float aimDamping = 0.0f;

    float fieldOfView = 60.0f;
    bool adjustFieldOfView = true;
    // Part of the screen (0..1, the tighter of height and width) the group's bounds fill.
    float groupFramingSize = 0.8f;
    float minimumFOV = 10.0f;
    float maximumFOV = 80.0f;
    // Seconds; 0 zooms rigidly.
    float zoomDamping = 0.5f;

    // Result of the last UpdateCameraState (or the goal, before any).
    const CameraState& state() const { return state_; }
    // Computes this frame's state. `aspect` is the real camera's width / height.
    void UpdateCameraState(float deltaTime, float aspect);
    // The next update starts at the goal without damping (after a cut or a teleport).
    void ResetDamping() { valid_ = false; }
    // Where the camera would be and look with no damping at all.
    CameraState Goal(float aspect) const;

    // Enabled virtual cameras on active objects, in the order they were enabled.
    static const std::vector<VirtualCamera*>& allActive();
    // The one a brain would pick: highest priority, latest enabled among equals; or null.
    static VirtualCamera* Highest();
    // Order in which this camera was last enabled (grows with each enable).
    unsigned long long activationSerial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    ~VirtualCamera() override;

private:
    Vector3 FollowGoal() const;
    Vector3 AimGoal() const;
    CameraTargetGroup* LookAtGroup() const;
    float GroupFieldOfView(const Vector3& cameraPos, const Quaternion& rotation,
                           float aspect) const;

    CameraState state_;
    bool valid_ = false;
    bool registered_ = false;
    unsigned long long serial_ = 0;
    // Goals of the previous update, for the damper's straight-line motion of the targets.
    Vector3 previousFollowGoal_;
    Vector3 previousAimGoal_;
    float previousFovGoal_ = 60.0f;
    Vector3 aimPoint_;  // damped aim point
    // Targets of the previous update: a new target starts from where the camera is.
    Ref<Transform> lastFollow_;
    Ref<Transform> lastLookAt_;
};

}  // namespace Engine
