#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

#include "engine/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsMath;

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() { assert(!constraint_ && "a joint left in the physics world"); }

void CharacterJoint::OnEnable() {
    physics_ = &PhysicsWorld::Of(World::current());
    if (!captured_) Capture();
    registered_ = true;
    physics_->AddJoint(this);
}

void CharacterJoint::OnDisable() {
    registered_ = false;
    if (physics_) physics_->RemoveJoint(this);
}

void CharacterJoint::Changed() {
    if (physics_ && registered_) physics_->MarkDirty(this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    Capture();
    Changed();
}
void CharacterJoint::SetAnchor(const Vector3& a) {
    anchor_ = a;
    Capture();
    Changed();
}
void CharacterJoint::SetAxis(const Vector3& a) {
    axis_ = a;
    Capture();
    Changed();
}
void CharacterJoint::SetSwingAxis(const Vector3& a) {
    swingAxis_ = a;
    Capture();
    Changed();
}
void CharacterJoint::SetTwistLimits(float low, float high) {
    lowTwist_ = Mathf::Min(low, high);
    highTwist_ = Mathf::Max(low, high);
    Changed();
}
void CharacterJoint::SetSwingLimits(float s1, float s2) {
    swing1_ = Mathf::Max(0.0f, s1);
    swing2_ = Mathf::Max(0.0f, s2);
    Changed();
}
void CharacterJoint::SetEnableCollision(bool collide) {
    enableCollision_ = collide;
    Changed();
}

void CharacterJoint::SetSolverIterations(int n) {
    iterations_ = n < 0 ? 0 : n;
    if (constraint_)
        constraint_->setOverrideNumSolverIterations(iterations_ > 0 ? iterations_ : -1);
}

void CharacterJoint::SetMassScale(float s) {
    scale_.a = Mathf::Max(1e-4f, s);
    if (builtA_) builtA_->WakeUp();
}
void CharacterJoint::SetConnectedMassScale(float s) {
    scale_.b = Mathf::Max(1e-4f, s);
    if (builtA_) builtA_->WakeUp();
}

btConeTwistConstraint* CharacterJoint::bulletConstraint() const {
    if (physics_ && physics_->hasPendingChanges()) physics_->Prepare();
    return constraint_.get();
}

Quaternion CharacterJoint::JointRotation() const {
    // Bullet twists about the frame's X and limits swing1 about its Z, swing2 about its Y.
    const Vector3 x = axis_.normalized().sqrMagnitude() > 0 ? axis_.normalized() : Vector3::right();
    Vector3 z = swingAxis_ - x * Vector3::Dot(swingAxis_, x);
    if (z.sqrMagnitude() < 1e-8f)
        z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward());
    z.Normalize();
    return Quaternion::LookRotation(z, Vector3::Cross(z, x));
}

void CharacterJoint::Capture() {
    // The joint frame in world space now, expressed relative to the connected object.
    Transform* t = transform();
    const Vector3 worldPos = t->TransformPoint(anchor_);
    const Quaternion worldRot = t->rotation() * JointRotation();
    if (Rigidbody* b = connected_.get()) {
        const Quaternion inv = Quaternion::Inverse(b->transform()->rotation());
        connectedPos_ = inv * (worldPos - b->transform()->position());
        connectedRot_ = (inv * worldRot).normalized();
    } else {
        connectedPos_ = worldPos;
        connectedRot_ = worldRot;
    }
    captured_ = true;
}

bool CharacterJoint::UsesBody(const Rigidbody* rb) const {
    // The joint's own body is the one on its object (an object has at most one).
    return rb && (rb == builtA_ || rb == builtB_ || rb == connected_.get() ||
                  rb->gameObject() == gameObject());
}

void CharacterJoint::DestroyConstraint() {
    if (constraint_) physics_->bullet().removeConstraint(constraint_.get());
    constraint_.reset();
    builtA_ = builtB_ = nullptr;
    if (physics_) physics_->jointTiesDirty_ = true;
}

void CharacterJoint::Rebuild() {
    DestroyConstraint();
    Rigidbody* a = gameObject()->GetComponent<Rigidbody>();
    if (!a || !a->inWorld_) return;
    Rigidbody* b = connected_.get();
    // A connected body that is gone leaves the joint inert (it does not pin to the world).
    if (connected_.wasAssigned() && !b) return;
    if (b && (!b->inWorld_ || b == a)) return;  // rebuilt when that body is simulated again
    // Between two kinematic bodies (or one and the world) a joint moves nothing: Bullet would
    // only solve it for nothing. Built when either side turns dynamic.
    if (a->isKinematic_ && (!b || b->isKinematic_)) return;
    // Joint frame in A's body (centre of mass) frame.
    const Vector3 jointPos = Vector3::Scale(anchor_, transform()->lossyScale());
    const Quaternion jointRot = JointRotation();
    const Quaternion invA = Quaternion::Inverse(a->frameRot_);
    const btTransform frameA = Pose(invA * (jointPos - a->framePos_), invA * jointRot);
    // Unity-style asymmetric twist: centre the symmetric Bullet range on the limits' midpoint.
    const float twistCentre = (lowTwist_ + highTwist_) * 0.5f;
    const float twistSpan = (highTwist_ - lowTwist_) * 0.5f;
    const Quaternion centre = Quaternion::AngleAxis(twistCentre, Vector3::right());
    if (b) {
        const Quaternion invB = Quaternion::Inverse(b->frameRot_);
        const btTransform frameB =
            Pose(invB * (connectedPos_ - b->framePos_), invB * connectedRot_ * centre);
        constraint_ = std::make_unique<btConeTwistConstraint>(*a->body_, *b->body_, frameA, frameB);
    } else {
        constraint_ = std::make_unique<btConeTwistConstraint>(*a->body_, frameA);
        // Single-body joints hold on to a fixed world frame; make it the captured one.
        constraint_->setFrames(frameA, Pose(connectedPos_, connectedRot_ * centre));
    }
    constraint_->setLimit(swing1_ * Mathf::Deg2Rad, swing2_ * Mathf::Deg2Rad,
                          twistSpan * Mathf::Deg2Rad, 0.9f, 0.3f, 1.0f);
    if (iterations_ > 0) constraint_->setOverrideNumSolverIterations(iterations_);
    constraint_->setUserConstraintType(MassScaleConstraintSolver::kMassScaleType);
    constraint_->setUserConstraintPtr(&scale_);
    physics_->bullet().addConstraint(constraint_.get(), !enableCollision_);
    builtA_ = a;
    builtB_ = b;
    physics_->jointTiesDirty_ = true;
}

}  // namespace Engine
