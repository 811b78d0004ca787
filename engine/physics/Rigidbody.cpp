/*
 * Gives an engine object a Bullet body and keeps the two poses in step. Rebuild() assembles the
 * shape from the colliders and adds the body to the world; setters that need this mark the body
 * dirty, and Ensure() has the pending work done before a caller touches Bullet. The object's pose
 * and Bullet's differ by framePos_ and frameRot_: PlaceFromTransform() applies that offset on the
 * way in, WritePose() removes it on the way out. Both record the pose in lastPos_ and lastRot_,
 * which later tells an outside move from the body's own write-back.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

using namespace PhysicsMath;

Rigidbody::Rigidbody() = default;

// Bullet's world holds a raw pointer to the body, so it must have been taken out before body_ is
// freed here.
Rigidbody::~Rigidbody() { assert(!inWorld_ && "a rigidbody left in the physics world"); }

void Rigidbody::OnEnable() {
    physics_ = &PhysicsWorld::Of(World::current());
    physics_->AddBody(this);
}

// physics_ is not cleared here, so code that needs a registered body tests index_ as well.
void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(this);
}

// Const, yet it may rebuild bodies: a SetMass() just before takes effect here. Fetch the pointer
// again after each change instead of keeping it.
btRigidBody* Rigidbody::Ensure() const {
    if (!physics_ || index_ < 0) return nullptr;
    if (physics_->hasPendingChanges()) physics_->Prepare();
    return inWorld_ ? body_.get() : nullptr;
}

btRigidBody* Rigidbody::bulletBody() const { return Ensure(); }

// Counts ancestors: 0 for a root object, 2 for a grandchild.
int Rigidbody::Depth() const {
    int d = 0;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) ++d;
    return d;
}

void Rigidbody::ObjectPose(Vector3& p, Quaternion& q) const {
    p = transform()->position();
    q = transform()->rotation();
}

// ---------------------------------------------------------------- building

void Rigidbody::Rebuild() {
    btDiscreteDynamicsWorld& w = physics_->bullet();
    // The stored velocities count for a first build; later ones carry over the live values. A body
    // built as kinematic hands on zero, since its velocity merely reflected how its transform
    // moved.
    btVector3 keepV = ToBt(velocity_), keepW = ToBt(angularVelocity_);
    if (body_) {
        keepV = builtKinematic_ ? btVector3(0, 0, 0) : body_->getLinearVelocity();
        keepW = builtKinematic_ ? btVector3(0, 0, 0) : body_->getAngularVelocity();
    }
    ++physics_->structureEpoch_;
    // Taken out before shape, mass or filter group change, because the world caches contact pairs
    // and bounds for the old ones.
    if (inWorld_) {
        w.removeRigidBody(body_.get());
        inWorld_ = false;
    }
    // Old shapes live until the body points at the new ones.
    std::vector<std::unique_ptr<btCollisionShape>> old;
    old.swap(retired_);
    std::unique_ptr<btCompoundShape> oldCompound = std::move(compound_);
    std::unique_ptr<btCollisionShape> oldEmpty = std::move(emptyShape_);
    for (Collider* c : colliders_) {
        old.push_back(std::move(c->shape_));
        c->shape_ = c->BuildShape(c->AbsScale());
    }
    Vector3 P;
    Quaternion Q;
    ObjectPose(P, Q);
    const Quaternion invQ = Quaternion::Inverse(Q);
    btCollisionShape* shape = nullptr;
    if (colliders_.size() == 1) {
        // One part: the body frame sits on the collider, so the shape needs no compound.
        Collider* c = colliders_[0];
        // Example without rotation: object at (10, 0, 0), collider centre at (10, 1, 0). framePos_
        // becomes (0, 1, 0), so Bullet's origin, its centre of mass, lies at the collider's
        // centre.
        framePos_ = invQ * (c->worldCenter() - P);
        frameRot_ = (invQ * c->transform()->rotation()).normalized();
        c->childIndex_ = 0;
        shape = c->shape_.get();
    } else if (!colliders_.empty()) {
        compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
        for (size_t i = 0; i < colliders_.size(); ++i) {
            Collider* c = colliders_[i];
            const Vector3 lp = invQ * (c->worldCenter() - P);
            const Quaternion lr = (invQ * c->transform()->rotation()).normalized();
            // The compound stores a plain pointer; the collider still owns the child shape.
            // childIndex_ must match the order in which children are added.
            compound_->addChildShape(Pose(lp, lr), c->shape_.get());
            c->childIndex_ = static_cast<int>(i);
        }
        // The compound's origin is the object's origin, and Bullet takes that as the centre of
        // mass wherever the children sit.
        framePos_ = Vector3::zero();
        frameRot_ = Quaternion::identity();
        shape = compound_.get();
    } else {
        emptyShape_ = std::make_unique<btEmptyShape>();
        framePos_ = Vector3::zero();
        frameRot_ = Quaternion::identity();
        shape = emptyShape_.get();
    }
    const bool kinematic = isKinematic_;
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // An empty shape cannot work out an inertia, so one is supplied: a solid ball has 0.4 *
        // r^2 per kg, and 0.4 * 0.25 = 0.1.
        if (colliders_.empty())
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass_;  // a 0.5 m ball's worth
        else
            shape->calculateLocalInertia(mass_, inertia);
    }
    // The btRigidBody is created once and then reused, so pointers to it survive rebuilds until
    // DestroyBody().
    if (!body_) {
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : mass_, nullptr, shape,
                                                      inertia);
        body_ = std::make_unique<btRigidBody>(info);
        body_->setUserPointer(this);
        body_->setUserIndex(PhysicsWorld::kKindBody);
    } else {
        body_->setCollisionShape(shape);
    }
    body_->setMassProps(kinematic ? 0.0f : mass_, inertia);
    // setMassProps marks massless bodies static; kinematic ones must stay kinematic.
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    body_->updateInertiaTensor();
    body_->setDamping(0.0f, 0.0f);  // drag is applied by PhysicsWorld in the engine's terms
    body_->setFriction(0.6f);
    // A little rolling resistance lets round limbs come to rest instead of rolling on.
    body_->setRollingFriction(0.02f);
    body_->setSpinningFriction(0.02f);
    ApplyFactors();
    ApplySleeping();
    // Run again because the sweep sizes derive from the bounds of the shape just set.
    SetCollisionDetectionMode(ccd_);
    // inWorld_ is still false, so no bounds are refreshed here; addRigidBody() computes them from
    // this pose.
    PlaceFromTransform(true);
    body_->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : keepV);
    body_->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : keepW);
    builtKinematic_ = kinematic;
    builtLayer_ = gameObject()->layer();
    // Bullet takes the group when the body is added, which is why kinematic and detection changes
    // go through a rebuild. A body without colliders is grouped like one with detection off.
    const int group = PhysicsWorld::FilterGroup(builtLayer_, false, true, !kinematic,
                                                !detectCollisions_ || colliders_.empty());
    w.addRigidBody(body_.get(), group, static_cast<int>(slot()));
    inWorld_ = true;
    // Must follow addRigidBody(), which may assign the world's gravity to the body.
    ApplyFlags();
    // Forced, because setActivationState() refuses to leave DISABLE_DEACTIVATION, the state of a
    // body that was kinematic until now.
    body_->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body_->setDeactivationTime(0.0f);
    movedSinceStep_ = true;
    parked_ = false;
    physics_->writeOrderDirty_ = true;
    physics_->jointTiesDirty_ = true;
}

// Saves the velocities first, so that a body built again later carries on with them.
void Rigidbody::DestroyBody() {
    if (body_) {
        velocity_ = FromBt(body_->getLinearVelocity());
        angularVelocity_ = FromBt(body_->getAngularVelocity());
    }
    if (inWorld_) {
        physics_->bullet().removeRigidBody(body_.get());
        ++physics_->structureEpoch_;
    }
    inWorld_ = false;
    // The body goes before the shapes it points at.
    body_.reset();
    compound_.reset();
    emptyShape_.reset();
    retired_.clear();
    parked_ = false;
    if (physics_) physics_->writeOrderDirty_ = physics_->jointTiesDirty_ = true;
}

// The flag keeps Bullet's world from overwriting the body's own gravity. Bullet stores gravity as
// a force, already multiplied by mass, so this has to run after setMassProps().
void Rigidbody::ApplyFlags() {
    if (!body_) return;
    if (useGravity_ && !isKinematic_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(physics_->gravity()));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

// A factor of 0 blocks a world axis and 1 leaves it free: FreezePositionY alone gives a linear
// factor of (1, 0, 1).
void Rigidbody::ApplyFactors() {
    if (!body_) return;
    auto f = [this](RigidbodyConstraints c) { return HasFlag(constraints_, c) ? 0.0f : 1.0f; };
    body_->setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX),
                                     f(RigidbodyConstraints::FreezePositionY),
                                     f(RigidbodyConstraints::FreezePositionZ)));
    body_->setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX),
                                      f(RigidbodyConstraints::FreezeRotationY),
                                      f(RigidbodyConstraints::FreezeRotationZ)));
}

void Rigidbody::ApplySleeping() {
    if (!body_) return;
    // Energy per kg e = v^2 / 2, so the speed threshold is sqrt(2e); spin gets twice that.
    const float v = std::sqrt(2.0f * sleepThreshold_);
    body_->setSleepingThresholds(v, 2.0f * v);
}

void Rigidbody::PlaceFromTransform(bool teleport) {
    Vector3 P;
    Quaternion Q;
    ObjectPose(P, Q);
    const btTransform wt = Pose(P + Q * framePos_, Q * frameRot_);
    body_->setWorldTransform(wt);
    // Bullet derives a kinematic body's velocity from the gap between interpolation and world
    // pose. A teleport closes that gap, so the jump gives no velocity; otherwise the gap stays and
    // becomes the push. Refreshing the bounds lets queries find the body before the next step.
    if (teleport) {
        body_->setInterpolationWorldTransform(wt);
        if (inWorld_) physics_->bullet().updateSingleAabb(body_.get());
    }
    lastPos_ = P;
    lastRot_ = Q;
}

// The position limit is squared: 1e-8 means 0.1 mm, so 0.05 mm (2.5e-9) is ignored and 0.2 mm
// (4e-8) counts. lastPos_ stays put meanwhile, so slow drift adds up until it passes.
bool Rigidbody::TransformMoved() const {
    Vector3 P;
    Quaternion Q;
    ObjectPose(P, Q);
    // Write-back round trips through the parent chain cost a few ulps; only real moves count.
    // Turns are told by the components (q and -q are one turn): the dot of two rotations a
    // few ulps apart can read 1 - 2e-7, yet a real turn of 0.05 degrees still reads 1 - 1e-7.
    if ((P - lastPos_).sqrMagnitude() > 1e-8f) return true;
    const float s = Quaternion::Dot(Q, lastRot_) < 0.0f ? -1.0f : 1.0f;
    constexpr float kTurn = 1e-5f;  // about 1e-3 degrees
    return std::fabs(Q.x - s * lastRot_.x) > kTurn || std::fabs(Q.y - s * lastRot_.y) > kTurn ||
           std::fabs(Q.z - s * lastRot_.z) > kTurn || std::fabs(Q.w - s * lastRot_.w) > kTurn;
}

bool Rigidbody::KinematicAtTransform() const {
    Vector3 P;
    Quaternion Q;
    ObjectPose(P, Q);
    return Vector3::Identical(P, lastPos_) && Quaternion::Identical(Q, lastRot_);
}

void Rigidbody::KinematicRest() {
    // It has not moved since the last step: its kinematic velocity is zero from now on, and
    // nothing is left for the next step to derive from the pose it had.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    // Forced for the same reason as in Rebuild(): a moving kinematic body is in
    // DISABLE_DEACTIVATION.
    if (body_->getActivationState() != ISLAND_SLEEPING)
        body_->forceActivationState(ISLAND_SLEEPING);
}

// Undoes KinematicRest(). A plain activate() would not do, since without its force argument it
// skips kinematic bodies.
void Rigidbody::KinematicWake() {
    if (body_->getActivationState() != DISABLE_DEACTIVATION)
        body_->forceActivationState(DISABLE_DEACTIVATION);
}

// Reverses the frame offset: with framePos_ (0, 1, 0) and no rotation, a Bullet origin of (10, 4,
// 0) puts the object at (10, 3, 0). The rotation comes first because the position needs it.
void Rigidbody::WritePose() {
    const btTransform& wt = body_->getWorldTransform();
    const Quaternion Q = (FromBt(wt.getRotation()) * Quaternion::Inverse(frameRot_)).normalized();
    const Vector3 P = FromBt(wt.getOrigin()) - Q * framePos_;
    transform()->SetPositionAndRotation(P, Q);
    lastPos_ = P;
    lastRot_ = Q;
}

// ---------------------------------------------------------------- properties

void Rigidbody::SetMass(float kg) {
    // NaN, infinity, zero and negative values all end up as 1e-7. Bullet reads mass 0 as
    // immovable, so a dynamic body must stay above it.
    mass_ = std::isfinite(kg) && kg > 1e-7f ? kg : 1e-7f;
    if (physics_ && index_ >= 0) physics_->MarkDirty(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    // From here until the rebuild, builtKinematic_ still tells what the Bullet body is.
    isKinematic_ = kinematic;
    if (physics_ && index_ >= 0) physics_->MarkDirty(this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (body_) {
        ApplyFlags();
        // A sleeping body would otherwise hang in place when gravity comes on.
        if (use && !isKinematic_) body_->activate(true);
    }
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) return;
    detectCollisions_ = detect;
    // colliders_ leaves triggers out, so they are looked up in the world's list.
    if (physics_ && index_ >= 0) {
        physics_->MarkDirty(this);
        // Triggers that follow this body carry the flag too.
        for (Collider* c : physics_->colliders_)
            if (c->body_ == this && c->object_) physics_->MarkDirty(c);
    }
}

void Rigidbody::SetSleepThreshold(float e) {
    // Clamped because ApplySleeping() takes a square root. At 0 the body does not fall asleep by
    // itself, as no speed is below the threshold.
    sleepThreshold_ = e < 0 ? 0 : e;
    ApplySleeping();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    ApplyFactors();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
    ccd_ = m;
    if (!body_ || !body_->getCollisionShape()) return;
    if (m == CollisionDetectionMode::Continuous && !colliders_.empty()) {
        // Measured in the body's own frame, so its current rotation does not inflate the box. For
        // a smallest side of 0.2 m, sweeping starts above 0.1 m of motion per step, with a sphere
        // of radius 0.08 m that fits inside. A motion threshold of 0 turns sweeping off.
        btVector3 lo, hi;
        body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = hi - lo;
        const float smallest = std::min(ext.x(), std::min(ext.y(), ext.z()));
        body_->setCcdMotionThreshold(smallest * 0.5f);
        body_->setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        body_->setCcdMotionThreshold(0.0f);
        body_->setCcdSweptSphereRadius(0.0f);
    }
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = Ensure()) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Stored before Ensure(), because a first build reads velocity_. A kinematic body goes no
    // further than this.
    velocity_ = v;
    btRigidBody* b = Ensure();
    if (!b || isKinematic_) return;
    b->setLinearVelocity(ToBt(v));
    // Setting zero leaves a sleeping body asleep.
    if (v.sqrMagnitude() > 0.0f) b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Ensure()) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    btRigidBody* b = Ensure();
    if (!b || isKinematic_) return;
    b->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0.0f) b->activate(true);
}

// Reads body_ directly, so asking for this velocity cannot set off a rebuild.
Vector3 Rigidbody::preStepVelocityForContacts() const {
    if (!body_ || !inWorld_) return Vector3::zero();
    return isKinematic_ ? FromBt(body_->getLinearVelocity()) : preStepVelocity_;
}

Vector3 Rigidbody::position() const {
    btRigidBody* b = Ensure();
    // A kinematic body follows its transform, so Bullet's pose may lag behind it until the next
    // step.
    if (!b || isKinematic_) return transform()->position();
    const btTransform& wt = b->getWorldTransform();
    const Quaternion Q = FromBt(wt.getRotation()) * Quaternion::Inverse(frameRot_);
    return FromBt(wt.getOrigin()) - Q * framePos_;
}

Quaternion Rigidbody::rotation() const {
    btRigidBody* b = Ensure();
    if (!b || isKinematic_) return transform()->rotation();
    return (FromBt(b->getWorldTransform().getRotation()) * Quaternion::Inverse(frameRot_))
        .normalized();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* b = Ensure()) {
        if (!isKinematic_) return FromBt(b->getCenterOfMassPosition());
    }
    return transform()->position() + transform()->rotation() * framePos_;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    btRigidBody* b = Ensure();
    if (!b) return Vector3::zero();
    // Despite Bullet's name, the offset is in world axes. The result is v + w x r: at rest with
    // spin (0, 2, 0), a point 1 m along x moves at (0, 0, -2).
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

void Rigidbody::MovePosition(const Vector3& p) {
    // The transform goes first, so a rebuild inside Ensure() already uses the new position. A
    // kinematic body is left for the step to move.
    transform()->SetPosition(p);
    if (btRigidBody* b = Ensure(); b && !isKinematic_) {
        PlaceFromTransform(true);
        b->activate(true);
    }
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    transform()->SetRotation(q);
    if (btRigidBody* b = Ensure(); b && !isKinematic_) {
        PlaceFromTransform(true);
        b->activate(true);
    }
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* b = Ensure();
    if (!b || isKinematic_) return;
    // Adding a force does not wake a Bullet body by itself.
    b->activate(true);
    const btVector3 f = ToBt(force);
    // Forces gather until the step, impulses change the velocity at once. Bullet divides both by
    // mass, so the modes that ignore mass multiply by it first: 3 m/s^2 on 2 kg is a force of 6.
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * mass_);
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Turned by the object's rotation alone; its scale plays no part.
    AddForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* b = Ensure();
    if (!b || isKinematic_) return;
    b->activate(true);
    const btVector3 f = ToBt(force);
    // Offset from the centre of mass in world axes; the force also yields the torque rel x f.
    // Scaling by mass_ below cancels mass for the linear part, while the spin still depends on the
    // inertia.
    const btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * mass_, rel);
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* b = Ensure();
    if (!b || isKinematic_) return;
    b->activate(true);
    const btVector3 t = ToBt(torque);
    // Acceleration and VelocityChange ignore the inertia: turn them into torque through it.
    const btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // setAngularVelocity() ignores the angular factor, so frozen axes are masked by hand:
            // with FreezeRotationX, (3, 2, 0) adds (0, 2, 0).
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    btRigidBody* b = Ensure();
    if (!b || isKinematic_) return;
    Vector3 nearest = worldCenterOfMass();
    float distance = Vector3::Distance(nearest, explosionPosition);
    for (Collider* c : colliders_) {
        const Vector3 p = c->ClosestPoint(explosionPosition);
        const float d = Vector3::Distance(p, explosionPosition);
        // The first collider replaces the centre of mass even when it is farther away; the centre
        // serves just for bodies without colliders.
        if (c == colliders_.front() || d < distance) {
            nearest = p;
            distance = d;
        }
    }
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // Force 100 and radius 10 at distance 4 give 100 * (1 - 0.4) = 60.
    const float strength = explosionRadius > 0.0f
                               ? explosionForce * (1.0f - distance / explosionRadius)
                               : explosionForce;
    // Lowering bends the direction but not the strength. With the blast at the origin and a
    // modifier of 1, a point at (3, 0, 0) is pushed along (3, 1, 0).
    const Vector3 lowered = explosionPosition - Vector3::up() * upwardsModifier;
    Vector3 dir = (nearest - lowered).normalized();
    // A blast inside a collider can coincide with the nearest point and leave no direction; the
    // centre of mass is tried next, then straight up.
    if (dir.sqrMagnitude() == 0.0f) dir = (worldCenterOfMass() - lowered).normalized();
    if (dir.sqrMagnitude() == 0.0f) dir = Vector3::up();
    AddForceAtPosition(dir * strength, nearest, mode);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Ensure();
    if (!b || isKinematic_) return;
    // Cleared because Bullet keeps velocities through sleep and would resume them on waking.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Ensure(); b && !isKinematic_) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Ensure();
    // A resting kinematic body is also in ISLAND_SLEEPING, but that is internal and reported as
    // awake.
    return b && !isKinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Engine
