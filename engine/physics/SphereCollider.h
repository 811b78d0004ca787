#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere; the radius is scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInFrame(const Vector3& q, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace Engine
