#pragma once
// Position, rotation and scale of a GameObject, and the hierarchy. World values are derived
// from the parent chain (local = translate * rotate * scale, applied child to root). Position,
// rotation, scale and matrix are cached: a change of local values or parent marks the object
// and everything under it stale, and the next read recomputes only what is stale. Physics reads
// every body's and trigger's pose several times per step, in hierarchies a dozen deep (a
// projectile stuck in a ragdoll's head); unchanged parts then cost nothing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    // Local placement relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    // Setting the value already there changes nothing: the caches below stay valid (code that
    // sets a pose every frame, such as a turn already complete, costs no recomputation).
    void SetLocalPosition(const Vector3& p) { AssignLocal(localPosition_, p); }
    void SetLocalRotation(const Quaternion& q) { AssignLocal(localRotation_, q.normalized()); }
    void SetLocalScale(const Vector3& s) { AssignLocal(localScale_, s); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) {
        AssignLocal(localRotation_, Quaternion::Euler(e));
    }

    // World placement.
    Vector3 position() const;
    // Inline for a root object, whose world position is its local one (tweens move thousands).
    void SetPosition(const Vector3& p) {
        if (parent_)
            SetPositionUnderParent(p);
        else
            AssignLocal(localPosition_, p);
    }
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // Product of the scales up the chain (exact without rotated non-uniform scales).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns the object so that its forward is `f` (up kept as close to world up as possible).
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    // Direction with scale applied, no translation.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world pose; otherwise its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // Counts every change of parent anywhere: while it stays the same, IsChildOf between two
    // existing objects gives the same answer.
    static std::uint64_t hierarchyEpoch() { return hierarchyEpoch_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

private:
    friend class GameObject;
    friend class World;
    void Unlink();
    void SetPositionUnderParent(const Vector3& p);
    template <class T>
    void AssignLocal(T& field, const T& value) {
        if (T::Identical(field, value)) return;
        field = value;
        MarkWorldStale();
    }
    // Stale marks: a fresh object always has fresh ancestors (refreshing goes root first), so
    // marking stops at an object that is already stale.
    void MarkWorldStale() {
        if (worldStale_) return;
        worldStale_ = matrixStale_ = true;
        for (Transform* c : children_) c->MarkWorldStale();
    }
    void RefreshWorld() const {
        if (worldStale_) ComputeWorld();
    }
    void ComputeWorld() const;

    // What setting a local value reads and writes comes first, within a cache line or two of
    // the object's start (tweens and physics set thousands of poses a frame).
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable bool worldStale_ = true;
    mutable bool simpleWorld_ = true;
    // The matrix is only built when asked for (rendering); a fresh matrix implies fresh values.
    mutable bool matrixStale_ = true;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // World values of the last refresh (see the header comment). While no ancestor has a
    // non-uniform world scale (simpleWorld_), the world map is exactly
    // x -> worldPosition_ + worldRotation_ * (worldScale_ * x), so points are mapped from the
    // cached values in one step instead of a walk up the chain.
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
    mutable Matrix4x4 world_;
    static inline std::uint64_t hierarchyEpoch_ = 0;
};

}  // namespace Engine
