/*
 * Ties a collider to the physics world and keeps its own Bullet object, if it has one, at the
 * transform's pose. Enabling registers the collider, and later edits only mark it dirty, so the
 * Bullet side is not touched by the setters themselves. Building makes the shape and object,
 * places it, then adds it to the world; later placements compare the transform with the values
 * last used and do nothing when they match.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsMath;

Collider::Collider() = default;

// Bullet's world holds plain pointers to its objects, so the object must be taken out before this
// destructor frees it.
Collider::~Collider() { assert(!object_ && index_ < 0 && "a collider left in the physics world"); }

void Collider::OnEnable() {
    physics_ = &PhysicsWorld::Of(World::current());
    physics_->AddCollider(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Changed();
}

void Collider::SetCenter(const Vector3& c) {
    center_ = c;
    Changed();
}

// physics_ stays set after OnDisable, so index_ tells whether the collider is registered;
// otherwise the new value is just stored.
void Collider::Changed() {
    if (physics_ && index_ >= 0) physics_->MarkDirty(this);
}

// Not a plain getter: a pending attachment makes the world run Prepare first, so that body_ is
// current.
Rigidbody* Collider::attachedRigidbody() const {
    if (physics_ && attachPending_) physics_->Prepare();
    return body_;
}

// Sizes need positive factors: a mirrored scale of (-2, 1, 1) gives (2, 1, 1). The sign still
// counts in worldCenter.
Vector3 Collider::AbsScale() const {
    Vector3 s = transform()->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Vector3 Collider::worldCenter() const { return transform()->TransformPoint(center_); }

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const Vector3 origin = worldCenter();
    const Quaternion rot = transform()->rotation();
    // Only rotation and position are undone, so q stays in world units and the scale is passed
    // separately.
    const Vector3 q = Quaternion::Inverse(rot) * (point - origin);
    return origin + rot * ClosestPointInFrame(q, AbsScale());
}

void Collider::BuildOwnObject() {
    shape_ = BuildShape(AbsScale());
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    object_->setUserIndex(PhysicsWorld::kKindCollider);
    const bool controller = isController();
    int flags =
        controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (isTrigger_ && !controller) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    object_->setFriction(0.6f);
    builtLayer_ = gameObject()->layer();
    const bool followsBody = body_ != nullptr;
    const bool noCollision = body_ && !body_->detectCollisions();
    const int group = PhysicsWorld::FilterGroup(builtLayer_, isTrigger_ && !controller,
                                                followsBody || controller, false, noCollision);
    // Forces the placement below even if the transform equals the last values, since the new
    // object has no pose yet. It must precede AddObject, which needs the pose for the bounds.
    placed_ = false;
    PlaceOwnObject();
    movedSinceStep_ = true;
    // Parts of a body that detects no collisions can meet nothing and no query sees them: they
    // stay out of the world (and out of every broadphase search) until rebuilt with collisions.
    if (noCollision) return;
    physics_->AddObject(object_.get(), group, body_ ? static_cast<int>(body_->slot()) : 0);
    // Static ones sleep so static pairs are never tested; moving ones stay awake.
    object_->forceActivationState(followsBody || controller ? DISABLE_DEACTIVATION
                                                            : ISLAND_SLEEPING);
}

bool Collider::PlaceOwnObject(bool bounds) {
    Transform* t = transform();
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    const Vector3 scale = t->lossyScale();
    // Any change at all, however small, moves the Bullet object.
    if (placed_ && Vector3::Identical(pos, lastPos_) && Quaternion::Identical(rot, lastRot_) &&
        Vector3::Identical(scale, lastScale_))
        return false;
    if (placed_ && !Vector3::Identical(scale, lastScale_) && object_->getBroadphaseHandle()) {
        // New dimensions: rebuild under the same filter word.
        const btBroadphaseProxy* proxy = object_->getBroadphaseHandle();
        // The mask field holds the owner's slot given to AddObject, not a mask. Both are copied
        // first because removal destroys the proxy.
        const int group = proxy->m_collisionFilterGroup, owner = proxy->m_collisionFilterMask;
        physics_->RemoveObject(object_.get());
        shape_ = BuildShape(AbsScale());
        object_->setCollisionShape(shape_.get());
        lastScale_ = scale;
        PlaceOwnObject();
        physics_->AddObject(object_.get(), group, owner);
        return true;
    }
    lastPos_ = pos;
    lastRot_ = rot;
    lastScale_ = scale;
    placed_ = true;
    movedSinceStep_ = true;
    object_->setWorldTransform(
        Pose(t->TransformPoint(center_), isController() ? Quaternion::identity() : rot));
    // An object not yet added, or kept out of the world, has no broadphase entry to update.
    if (bounds && object_->getBroadphaseHandle())
        physics_->bullet().updateSingleAabb(object_.get());
    return true;
}

}  // namespace Engine
