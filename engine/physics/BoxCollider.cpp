/*
 * Turns a full-size box into a Bullet shape and answers closest-point queries, both from half
 * extents scaled on each call.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace Engine {

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
    // Zero or negative extents become a very thin box.
    half = Vector3::Max(half, Vector3(1e-3f, 1e-3f, 1e-3f));
    auto box = std::make_unique<btBoxShape>(PhysicsMath::ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a margin thinner than themselves.
    const float smallest = Mathf::Min(half.x, Mathf::Min(half.y, half.z));
    // A slab 0.1 thick has a smallest half of 0.05, so its margin becomes 0.025.
    if (smallest < 0.08f) box->setMargin(smallest * 0.5f);
    return box;
}

Vector3 BoxCollider::ClosestPointInFrame(const Vector3& q, const Vector3& scale) const {
    const Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
    // A point inside the box is within each range and comes back unchanged.
    return {Mathf::Clamp(q.x, -half.x, half.x), Mathf::Clamp(q.y, -half.y, half.y),
            Mathf::Clamp(q.z, -half.z, half.z)};
}

}  // namespace Engine
