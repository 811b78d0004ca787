/*
 * Builds the Bullet sphere and answers closest-point queries from the same scaled radius, so both
 * agree on the surface.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace Engine {

namespace {
float ScaledRadius(float r, const Vector3& s) {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps a zero radius from collapsing the
    // sphere.
    return Mathf::Max(1e-3f, r * Mathf::Max(s.x, Mathf::Max(s.y, s.z)));
}
}  // namespace

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    Changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius_, scale));
}

Vector3 SphereCollider::ClosestPointInFrame(const Vector3& q, const Vector3& scale) const {
    const float r = ScaledRadius(radius_, scale);
    if (q.sqrMagnitude() <= r * r) return q;
    return q.normalized() * r;
}

}  // namespace Engine
