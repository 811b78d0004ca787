/*
 * Turns a radius, height and axis into a Bullet capsule and answers closest-point queries. Both go
 * through ScaledDimensions, so shape and query agree on the size, and each setter ends in Changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace Engine {

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    Changed();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    Changed();
}
void CapsuleCollider::SetDirection(int axis) {
    // Clamped because the value is used to index vector components.
    direction_ = Mathf::Clamp(axis, 0, 2);
    Changed();
}

void CapsuleCollider::ScaledDimensions(const Vector3& s, float& radius, float& segment) const {
    const float along = s[direction_];
    const float across = direction_ == 0   ? Mathf::Max(s.y, s.z)
                         : direction_ == 1 ? Mathf::Max(s.x, s.z)
                                           : Mathf::Max(s.x, s.y);
    // With radius 0.5, height 2, direction 1 and scale (1, 2, 3), radius becomes 1.5 and segment 4
    // - 3 = 1.
    radius = Mathf::Max(1e-3f, radius_ * across);
    // A capsule shorter than its diameter is a sphere.
    segment = Mathf::Max(0.0f, height_ * along - 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    float r, seg;
    ScaledDimensions(scale, r, seg);
    // Bullet's capsules take the distance between the cap centres, not the full height.
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, seg);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, seg);
    return std::make_unique<btCapsuleShape>(r, seg);
}

Vector3 CapsuleCollider::ClosestPointInFrame(const Vector3& q, const Vector3& scale) const {
    float r, seg;
    ScaledDimensions(scale, r, seg);
    Vector3 axis;
    axis[direction_] = 1.0f;
    const float t = Mathf::Clamp(Vector3::Dot(q, axis), -seg * 0.5f, seg * 0.5f);
    const Vector3 onSegment = axis * t;
    const Vector3 offset = q - onSegment;
    // Points inside come back as they are; past this test the offset is longer than r, so it has a
    // direction to normalize.
    if (offset.sqrMagnitude() <= r * r) return q;
    return onSegment + offset.normalized() * r;
}

}  // namespace Engine
