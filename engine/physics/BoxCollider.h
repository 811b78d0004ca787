#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` (full edge lengths, local units) around the center.
class BoxCollider : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInFrame(const Vector3& q, const Vector3& scale) const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace Engine
