#pragma once
// A set of transforms that a virtual camera looks at as one: the camera aims at the group's
// position and can widen or narrow its field of view to keep the group's bounds in frame.
//
// Each member has a weight (how much it pulls on the framing, relative to the heaviest
// member) and a radius (world units, the size of the sphere kept in view around it; an
// enemy is about 1). A member's sphere shrinks with its weight and slides toward the weighted
// average of the group, so a member of weight 0 adds nothing.
//
// Removing a member never makes the view jump: RemoveMember blends its weight out over
// removalBlendTime seconds, framing it meanwhile where it stood when it was removed, and only
// then drops it. A member whose transform is destroyed is blended out the same way from the
// last place it was seen. When the last member is gone the group keeps the bounds it had, so
// a camera still looking at the empty group stays put.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Bounds.h"

namespace Engine {

class CameraTargetGroup : public Behaviour {
public:
    enum class PositionMode {
        GroupCenter,   // centre of the bounds
        GroupAverage,  // weighted average of the member positions
    };

    struct Target {
        Ref<Transform> target;
        float weight = 1.0f;
        float radius = 1.0f;
        // Set once the member is being blended out (removed, or its transform destroyed).
        bool leaving = false;
        // Weight it had when it began to leave; it falls from there to 0.
        float leaveFromWeight = 0.0f;
        // World position used while leaving (the last one seen).
        Vector3 lastPosition;
    };

    PositionMode positionMode = PositionMode::GroupCenter;
    // Seconds over which a removed member's weight falls to 0 (0 drops it at once).
    float removalBlendTime = 0.5f;
    // Blend removals on unscaled time (by default a slow motion slows them too).
    bool ignoreTimeScale = false;

    // Adds a member, or (when the transform is already one) sets its weight and radius and
    // cancels a removal in progress. Null is ignored.
    void AddMember(Transform* t, float weight, float radius);
    // Starts blending the member out; a transform that is no member is ignored.
    void RemoveMember(Transform* t);
    // Index of the member in targets(), -1 when it is none (leaving members included).
    int FindMember(const Transform* t) const;
    // True when no member has a weight above 0.
    bool IsEmpty() const;
    const std::vector<Target>& targets() const { return targets_; }

    // Weighted bounds of the members now; with no weighted member, the last bounds it had
    // (a box of size 0 at the group's own position when it never had any).
    Bounds BoundingBox() const;
    // The point a camera aims at (see PositionMode).
    Vector3 Position() const;
    // The largest member weight (0 for an empty group).
    float MaxWeight() const;

    // Advances the removals by `deltaTime` seconds and notices destroyed members.
    void Tick(float deltaTime);
    void Update() override;

private:
    Vector3 MemberPosition(const Target& m) const;
    bool Evaluate(Bounds& bounds, Vector3& average) const;

    std::vector<Target> targets_;
    // The last bounds and average with a weighted member in them.
    mutable Bounds lastBounds_;
    mutable Vector3 lastAverage_;
    mutable bool hasLast_ = false;
};

}  // namespace Engine
