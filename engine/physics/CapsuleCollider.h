#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along local X, Y or Z (direction 0, 1, 2); height is the full length including both
// caps. The radius is scaled by the larger of the two cross axes, the height by the long axis.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    // Scaled radius and distance between the cap centres.
    void ScaledDimensions(const Vector3& scale, float& radius, float& segment) const;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInFrame(const Vector3& q, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
