/*
 * Keeps each object's local pose, derives its world pose from its parents, and edits the tree.
 * Readers call RefreshWorld, which runs ComputeWorld when the cached values are stale; setters
 * turn a world value into a local one and store it through AssignLocal, which marks the subtree
 * stale. The mapping functions use the cached pose while simpleWorld_ holds and otherwise recurse
 * through the parents. SetParent ties these together: it reads the world pose, relinks the object
 * and writes the pose back in the new parent's terms.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {

namespace {
// A scale of 0 flattens an axis and cannot be undone, so that axis gives 0 instead of infinity or
// NaN: (6, 4, 5) over (2, 0, 1) is (3, 0, 5).
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}
}  // namespace

Vector3 Transform::TransformPoint(const Vector3& p) const {
    RefreshWorld();
    if (simpleWorld_) return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, p);
    // A non-uniform scale above shears what lies below it: walk the chain (simpleWorld_ is only
    // false under a parent).
    return parent_->TransformPoint(localPosition_ +
                                   localRotation_ * Vector3::Scale(localScale_, p));
}

// Neither branch adds a position, so moving the object or its parents leaves the result unchanged.
Vector3 Transform::TransformVector(const Vector3& v) const {
    RefreshWorld();
    if (simpleWorld_) return worldRotation_ * Vector3::Scale(worldScale_, v);
    return parent_->TransformVector(localRotation_ * Vector3::Scale(localScale_, v));
}

void Transform::ComputeWorld() const {
    if (parent_) {
        // The parent's cached fields are read directly below and must be fresh first; the call
        // climbs until it meets a fresh ancestor or the root.
        parent_->RefreshWorld();
        const Vector3& s = parent_->worldScale_;
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(s, localScale_);
        // Tests the scales above, not this object's own. A parent scaled (2, 1, 1) under nothing
        // else stays simple, since its scale applies before its rotation, but its children get
        // false, and so does everything below them.
        simpleWorld_ = parent_->simpleWorld_ && s.x == s.y && s.y == s.z;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        simpleWorld_ = true;
    }
    worldStale_ = false;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    if (matrixStale_) {
        // The matrix is not built from the cached pose, yet the pose must be refreshed with it:
        // MarkWorldStale stops where worldStale_ is already set, so a fresh matrix over a stale
        // pose would miss the next change.
        RefreshWorld();
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        matrixStale_ = false;
    }
    return world_;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    RefreshWorld();
    if (simpleWorld_) {
        // Unturned and unscaled (a spawner or a holder at rest, the usual parent): the offset
        // alone, the same value without the inverse turn and the divides.
        if (Quaternion::Identical(worldRotation_, Quaternion::identity()) &&
            Vector3::Identical(worldScale_, Vector3::one()))
            return p - worldPosition_;
        return SafeDivide(Quaternion::Inverse(worldRotation_) * (p - worldPosition_), worldScale_);
    }
    // The parents are undone first and this object's own step last, the reverse of the walk in
    // TransformPoint.
    const Vector3 q = parent_->InverseTransformPoint(p);
    return SafeDivide(Quaternion::Inverse(localRotation_) * (q - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    RefreshWorld();
    if (simpleWorld_) return SafeDivide(Quaternion::Inverse(worldRotation_) * v, worldScale_);
    const Vector3 q = parent_->InverseTransformVector(v);
    return SafeDivide(Quaternion::Inverse(localRotation_) * q, localScale_);
}

// A root's local position is its world position, so it is returned without refreshing the cache.
Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    RefreshWorld();
    return worldPosition_;
}

void Transform::SetPositionUnderParent(const Vector3& p) {
    AssignLocal(localPosition_, parent_->InverseTransformPoint(p));
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    RefreshWorld();
    return worldRotation_;
}

// Solves parent * local = q for the local rotation. Normalizing keeps rounding errors from
// building up over many turns.
void Transform::SetRotation(const Quaternion& q) {
    AssignLocal(localRotation_,
                (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized());
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    RefreshWorld();
    return worldScale_;
}

// In Self space the delta is turned with the object but not scaled: at scale 3, a delta of (0, 0,
// 1) still moves it one world unit.
void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

// The side of the product picks the axes: on the right the turn is about the object's own axes, on
// the left about the world's.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

// The offset from the point and the object itself get the same turn, so the object keeps the same
// side towards the point.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 d = worldPosition - position();
    // Nearer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Resolves one name per turn: "Arm/Hand" finds the child Arm here, then Hand under it. Among equal
// names the first sibling wins, a missing name gives null, and an empty path gives this object.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        cur = next;
        // With no slash left the rest becomes empty and the loop ends; "Arm/" therefore finds the
        // same object as "Arm".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& v = parent_->children_;
        return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
    }
    // Roots have no parent list, so their order is the one in their scene; a root without a scene
    // reports 0.
    Scene* s = gameObject()->scene_;
    if (!s) return 0;
    auto& roots = s->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& v, auto* item) {
        auto it = std::find(v.begin(), v.end(), item);
        if (it == v.end()) return;
        // Removing comes before clamping, so index is the final place: in A, B, C, moving A to 2
        // leaves B, C and then gives B, C, A. Larger values also mean last, which SetAsLastSibling
        // relies on.
        v.erase(it);
        int i = std::clamp(index, 0, static_cast<int>(v.size()));
        v.insert(v.begin() + i, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (Scene* s = gameObject()->scene_)
        move(s->roots_, gameObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    // SetParent takes each child out of children_, so the loop walks a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

// Only takes the object out of its parent's or scene's list. It marks no cache stale and enters no
// new list, so SetParent does both afterwards; DestroyGameObjectNow calls it just before deleting.
void Transform::Unlink() {
    if (parent_) {
        // The last child is the likeliest to leave: the latest one added (an effect taken back
        // out of its pool) goes without a scan.
        auto& v = parent_->children_;
        if (v.back() == this)
            v.pop_back();
        else
            v.erase(std::find(v.begin(), v.end(), this));
        parent_ = nullptr;
    } else {
        World::current().RemoveRoot(gameObject());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // DestroyGameObjectNow gathers the subtree it will delete, so a hook must not move marked
    // objects elsewhere or hang others under them.
    if (gameObject()->beingDeleted_ || (newParent && newParent->gameObject()->beingDeleted_)) {
        Debug::LogError("Cannot change the parent of '" + gameObject()->name +
                        "' while it is being destroyed");
        return;
    }
    // Refuse cycles: an object cannot move under its own descendant.
    if (newParent && newParent->IsChildOf(this)) {
        assert(!"SetParent would create a cycle");
        return;
    }
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // The world pose has to be read while the old parent is still linked, because Unlink clears
    // parent_.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    // Only an object that becomes a root needs its scene (found before it leaves its parent).
    Scene* scene = newParent ? nullptr : gameObject()->scene();
    ++hierarchyEpoch_;
    Unlink();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    } else {
        World::current().AddRoot(gameObject(), scene);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Scale is carried over axis by axis: a world scale of 2 under a parent of scale 4 becomes
        // a local 0.5.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = SafeDivide(ws, ps);
    }
    // Needed in both cases: localScale_ is written above without AssignLocal, and when the local
    // values are kept no setter has run although the new parent changes the world pose.
    MarkWorldStale();
    gameObject()->RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

}  // namespace Engine
