#pragma once
// A ball-and-socket joint with swing and twist limits (Bullet's cone-twist constraint) between
// this object's Rigidbody and connectedBody (or the world when there is none). The joint frame
// sits at `anchor` (local to this object); `axis` is the twist axis and `swingAxis` the axis that
// swing1Limit limits; swing2Limit limits the turn about axis x swingAxis. Limits are degrees
// around the pose the two bodies had when the joint first woke (or connectedBody was set).
// Joints never let their two bodies collide with each other unless enableCollision is set.
//
// massScale and connectedMassScale scale the inverse mass and inertia each body shows to this
// joint (not to contacts): a massScale of 5 makes this body five times lighter to the joint, so
// the joint keeps it attached rather than pulling the connected body. They may change at any
// time and apply from the next step on.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/physics/MassScaleConstraintSolver.h"
#include "engine/physics/Rigidbody.h"

class btConeTwistConstraint;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class CharacterJoint : public Behaviour {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& a);
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& a);
    const Vector3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& a);
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool collide);

    // Solver iterations for this joint (0: the world's setting); chains of limbs settle
    // better with more.
    int solverIterations() const { return iterations_; }
    void SetSolverIterations(int n);

    float massScale() const { return scale_.a; }
    void SetMassScale(float s);
    float connectedMassScale() const { return scale_.b; }
    void SetConnectedMassScale(float s);

    // The joint frame in the connected body's object space (taken when captured).
    Vector3 connectedAnchor() const { return connectedPos_; }
    // Bullet's constraint while both bodies are simulated, else null.
    btConeTwistConstraint* bulletConstraint() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Capture();
    void Changed();
    void Rebuild();
    void DestroyConstraint();
    bool UsesBody(const Rigidbody* rb) const;
    Quaternion JointRotation() const;

    Ref<Rigidbody> connected_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    Vector3 swingAxis_ = Vector3::up();
    float lowTwist_ = -20.0f, highTwist_ = 70.0f;
    float swing1_ = 40.0f, swing2_ = 40.0f;
    bool enableCollision_ = false;
    int iterations_ = 0;
    JointMassScale scale_;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint_;
    Rigidbody* builtA_ = nullptr;
    Rigidbody* builtB_ = nullptr;
    bool dirty_ = false;
    bool registered_ = false;
    bool captured_ = false;
    // Joint frame relative to the connected object (or the world), rigid.
    Vector3 connectedPos_;
    Quaternion connectedRot_;
};

}  // namespace Engine
