#pragma once
// A simulated body. Dynamic bodies are moved by Bullet and write their pose back to the
// transform after each step; kinematic ones follow their transform (and push dynamic ones with
// the velocity that follows from their motion). The shape is made of the non-trigger colliders
// on this object and on children without a body of their own.
//
// Units: kg, m, s, rad/s for angular velocity. Values set while the object is inactive are kept
// and used when it becomes active.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/physics/Collider.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // N, spread over the step; respects mass
    Acceleration,    // m/s^2 over the step; ignores mass
    Impulse,         // N s at once: velocity change = impulse / mass
    VelocityChange,  // m/s at once; ignores mass
};

enum class CollisionDetectionMode { Discrete, Continuous };

enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints f) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(f)) != 0;
}

class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Off: the body is simulated but touches nothing and queries pass through it.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    // Linear and angular damping: each step velocity *= 1 / (1 + dt * drag).
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
    // Angular speed cap in rad/s (7 by default), applied before each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }
    // Kinetic energy per kg below which the body may fall asleep after ~2 s (0.005).
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float e);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
    void SetCollisionDetectionMode(CollisionDetectionMode m);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Pose of the body (its object's pose as last simulated or set).
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    // Moves the object (and the body) at once; kinematic bodies sweep there during the next step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Push away from `position`: full strength at the centre, falling linearly to 0 at `radius`
    // (radius 0: full strength everywhere), measured to the body's nearest collider point and
    // applied there. The direction is taken from a centre lowered by `upwardsModifier`, which
    // lifts the push. Nothing happens beyond the radius.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Non-trigger colliders that make up the shape.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

    // Bullet's body, once built (null while the object is inactive).
    btRigidBody* bulletBody() const;
    // Velocity at the start of the last step (kinematic: the one it moved with during it).
    Vector3 preStepVelocityForContacts() const;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class CharacterJoint;
    friend class CharacterController;
    bool dynamic() const { return !isKinematic_; }
    btRigidBody* Ensure() const;  // builds pending changes; null when not registered
    void Rebuild();
    void DestroyBody();
    void ApplyFlags();
    void ApplyFactors();
    void ApplySleeping();
    void PlaceFromTransform(bool teleport);
    bool TransformMoved() const;
    // Kinematic bodies: whether anything reads the Bullet pose (contacts and queries, or a
    // joint to a dynamic body); one that nothing reads is left where it is, asleep.
    bool KinematicPoseNeeded() const {
        return (detectCollisions_ && !colliders_.empty()) || jointedToDynamic_;
    }
    // Kinematic bodies: exactly where the transform says (any change at all counts).
    bool KinematicAtTransform() const;
    // Kinematic bodies that do not move sleep: Bullet skips their bounds, their kinematic
    // velocity (zero) and the pairs in which nothing moves.
    void KinematicRest();
    void KinematicWake();
    void WritePose();
    int Depth() const;
    void ObjectPose(Vector3& p, Quaternion& q) const;

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    float sleepThreshold_ = 0.005f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
    Vector3 velocity_, angularVelocity_;  // kept while there is no Bullet body

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::vector<Collider*> colliders_;
    // Object frame -> body (centre of mass) frame, rigid.
    Vector3 framePos_;
    Quaternion frameRot_;
    int index_ = -1;
    bool dirty_ = false;  // queued for Rebuild
    bool inWorld_ = false;
    bool builtKinematic_ = false;
    int depth_ = 0;
    // Pose of the transform right after the last write-back or placement.
    Vector3 lastPos_;
    Quaternion lastRot_;
    Vector3 preStepVelocity_;
    bool wasActive_ = false;
    bool movedSinceStep_ = false;    // kinematic: placed somewhere new since the last step began
    bool parked_ = false;            // kinematic and unread: not placed since it was parked
    bool jointedToDynamic_ = false;  // a built joint ties it to a dynamic body
    int builtLayer_ = 0;
    // Shapes of colliders that left; the Bullet body may point at them until the next rebuild.
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
};

}  // namespace Engine
