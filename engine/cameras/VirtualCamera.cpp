/*
 * Works out where a virtual camera stands, where it looks and how wide it sees, and keeps the list
 * of enabled cameras that Highest picks from. UpdateCameraState derives undamped goals from the
 * follow and look-at transforms, passes position, aim point and field of view through
 * CameraDamper, then stores the goals as the starting points for the next call. While valid_ is
 * false the next update snaps to the goals instead. The position has to be settled first, because
 * rotation and zoom are both measured from it.
 */
#include "engine/cameras/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/cameras/CameraDamper.h"
#include "engine/cameras/CameraTargetGroup.h"

namespace Engine {
namespace {

// A function-local static is built on first use, so a camera can register however early it is
// enabled. The pointers don't own their cameras.
std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

// Incremented before use, so the first enable gets 1 and a serial of 0 means never enabled.
unsigned long long nextSerial = 0;

// Nearest distance in front of the camera at which a group corner still counts (world units).
constexpr float kMinFramingDepth = 0.05f;

}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::allActive() { return Registry(); }

// With priority 10 (serial 3), 20 (serial 1) and 20 (serial 4) enabled, the last one wins.
VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : Registry())
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->serial_ > best->serial_))
            best = c;
    return best;
}

void VirtualCamera::OnEnable() {
    // A repeated call adds no second entry, but it still renews the serial and so wins ties again.
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
    serial_ = ++nextSerial;
    valid_ = false;
}

void VirtualCamera::OnDisable() {
    if (!registered_) return;
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

// Takes the pointer out of the registry even if the camera dies while enabled; after a normal
// disable this does nothing.
VirtualCamera::~VirtualCamera() { OnDisable(); }

CameraTargetGroup* VirtualCamera::LookAtGroup() const {
    Transform* l = lookAt.get();
    return l ? l->GetComponent<CameraTargetGroup>() : nullptr;
}

Vector3 VirtualCamera::FollowGoal() const {
    Transform* f = follow.get();
    if (!f) return transform()->position();
    switch (bindingMode) {
        case FollowBinding::WorldSpace:
            return f->position() + followOffset;
        case FollowBinding::LockToTargetWithWorldUp:
            return f->position() + Quaternion::Euler(0, f->eulerAngles().y, 0) * followOffset;
        case FollowBinding::LockToTarget:
            return f->position() + f->rotation() * followOffset;
    }
    // Reached only with a value outside the enumerators, which is treated as WorldSpace.
    return f->position() + followOffset;
}

Vector3 VirtualCamera::AimGoal() const {
    Transform* l = lookAt.get();
    // Only a filler: when a target appears later, UpdateCameraState resets both the aim point and
    // the previous goal.
    if (!l) return Vector3::zero();
    if (CameraTargetGroup* g = LookAtGroup()) return g->Position() + lookAtOffset;
    return l->position() + lookAtOffset;
}

float VirtualCamera::GroupFieldOfView(const Vector3& cameraPos, const Quaternion& rotation,
                                      float aspect) const {
    CameraTargetGroup* g = LookAtGroup();
    if (!g || !adjustFieldOfView) return fieldOfView;
    // Filling none of the screen would divide by zero below; the negated test also catches NaN.
    if (!(groupFramingSize > 0.0f)) return maximumFOV;
    if (!(aspect > 0.0f)) aspect = 1.0f;
    Bounds b = g->BoundingBox();
    b.center += lookAtOffset;  // the offset moves the framed box with the aim
    const Quaternion toView = Quaternion::Inverse(rotation);
    float tanHalf = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose min or max per axis: i = 5 (binary 101) takes max x, min y, max z.
        const Vector3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                             i & 4 ? b.max().z : b.min().z);
        const Vector3 v = toView * (corner - cameraPos);
        // A corner beside or behind the camera cannot be framed: open up as far as allowed.
        if (v.z < kMinFramingDepth) return maximumFOV;
        // Dividing x by the aspect turns width into the height it costs: at 16:9, 4 units sideways
        // need as much as 2.25 units up.
        tanHalf = Mathf::Max(tanHalf, Mathf::Max(Mathf::Abs(v.y), Mathf::Abs(v.x) / aspect) / v.z);
    }
    // A corner 2 up at depth 10 gives tanHalf 0.2; with a framing size of 0.8 that is atan(0.25)
    // doubled, about 28 degrees.
    const float fov = 2.0f * std::atan(tanHalf / groupFramingSize) * Mathf::Rad2Deg;
    return Mathf::Clamp(fov, minimumFOV, maximumFOV);
}

CameraState VirtualCamera::Goal(float aspect) const {
    CameraState s;
    s.position = FollowGoal();
    s.rotation = transform()->rotation();
    if (lookAt.get()) {
        const Vector3 dir = AimGoal() - s.position;
        if (dir.sqrMagnitude() > 1e-10f) s.rotation = Quaternion::LookRotation(dir);
    }
    s.fieldOfView = GroupFieldOfView(s.position, s.rotation, aspect);
    return s;
}

void VirtualCamera::UpdateCameraState(float deltaTime, float aspect) {
    Transform* f = follow.get();
    Transform* l = lookAt.get();
    const Vector3 followGoal = FollowGoal();
    const Vector3 aimGoal = AimGoal();
    const bool aiming = l != nullptr;

    if (!valid_) {
        state_.position = followGoal;
        aimPoint_ = aimGoal;
    } else {
        // A new target starts from where the camera is: its jump is not read as motion.
        if (f != lastFollow_.get()) previousFollowGoal_ = followGoal;
        // Between two targets aimPoint_ is kept, so the view swings over from the old point.
        if (l != lastLookAt_.get()) {
            previousAimGoal_ = aimGoal;
            // Coming from no aim at all: start the aim point along the current view.
            if (!lastLookAt_.get())
                aimPoint_ =
                    state_.position + state_.rotation * Vector3::forward() *
                                          Mathf::Max(0.1f, (aimGoal - state_.position).magnitude());
        }
        state_.position = CameraDamper::Follow(state_.position, previousFollowGoal_, followGoal,
                                               followDamping, deltaTime);
        if (aiming)
            aimPoint_ =
                CameraDamper::Follow(aimPoint_, previousAimGoal_, aimGoal, aimDamping, deltaTime);
    }

    // The previous rotation survives only when the aim point coincides with the camera and gives
    // no direction.
    Quaternion rotation = valid_ ? state_.rotation : transform()->rotation();
    if (aiming) {
        const Vector3 dir = aimPoint_ - state_.position;
        if (dir.sqrMagnitude() > 1e-10f) rotation = Quaternion::LookRotation(dir);
    } else {
        rotation = transform()->rotation();
    }

    // The zoom is framed from the undamped aim, so damping it once is enough.
    Quaternion framingRotation = rotation;
    if (aiming) {
        const Vector3 dir = aimGoal - state_.position;
        if (dir.sqrMagnitude() > 1e-10f) framingRotation = Quaternion::LookRotation(dir);
    }
    const float fovGoal = GroupFieldOfView(state_.position, framingRotation, aspect);
    // A new look-at target's zoom is eased into, not read as a zoom in progress.
    if (l != lastLookAt_.get()) previousFovGoal_ = fovGoal;
    if (!valid_) {
        state_.fieldOfView = fovGoal;
    } else {
        state_.fieldOfView = CameraDamper::Follow(state_.fieldOfView, previousFovGoal_, fovGoal,
                                                  zoomDamping, deltaTime);
    }
    state_.rotation = rotation;

    // Saved last, since the comparisons above need the values of the previous update.
    previousFollowGoal_ = followGoal;
    previousAimGoal_ = aimGoal;
    previousFovGoal_ = fovGoal;
    lastFollow_ = f;
    lastLookAt_ = l;
    valid_ = true;

    // Without a follow target, FollowGoal reads this position back on the next call.
    transform()->SetPositionAndRotation(state_.position, state_.rotation);
}

}  // namespace Engine
