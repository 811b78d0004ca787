#pragma once
// The Bullet world behind the physics components of one World.
//
// Index:
//  - lifetime: Of() creates it on first use (the first physics component that wakes) and hands
//    it to the World as a WorldSystem; it goes after the World's objects.
//  - sync: components only mark themselves dirty; Prepare() (re)builds what changed before each
//    step and each query. Before a step, static, kinematic and trigger objects take their poses
//    from their transforms, and a dynamic body whose transform was moved by code is teleported.
//  - step: one Bullet step of exactly dt per fixed step (no substeps), then awake dynamic bodies
//    write their poses back, parents before children.
//  - sleep: objects that stay put (kinematic bodies, controllers, triggers on bodies) sleep;
//    a dynamic body is woken by a kinematic object only through a contact point, not merely
//    by sharing a broadphase pair with it.
//  - contacts: trigger enter/stay/exit and collision enter, gathered after the step and only
//    then delivered, so callbacks may create, move, disable or destroy anything.
//
// Contact rule: a pair reports only when at least one side has a rigid body or a character
// controller, and never between colliders of the same rigid body. A pair that ends because one
// side was disabled, deactivated or destroyed is dropped silently: neither side gets an exit.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btPersistentManifold;
class btRigidBody;
struct btOverlapFilterCallback;

namespace Engine {

class Behaviour;
class CharacterController;
class CharacterJoint;
class Collider;
class MassScaleConstraintSolver;
class ParentConstraint;
class Rigidbody;

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of that world, created on first use.
    static PhysicsWorld& Of(World& world);
    static PhysicsWorld* Find(World& world);

    void FixedStep(float dt) override;

    // (0, -9.81, 0) by default; applies to every body that uses gravity, asleep or not.
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    // Velocity iterations of the constraint solver (10 by default).
    int solverIterations() const;
    void SetSolverIterations(int iterations);
    // Layer pairs that never touch (contacts, triggers, controller sweeps).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    std::uint32_t LayerCollisionMask(int layer) const { return layerMatrix_[layer & 31]; }
    // Whether queries hit triggers when they pass QueryTriggerInteraction::UseGlobal.
    bool queriesHitTriggers = false;
    // When set, every query first reads all transforms as a step does (costs one pass over the
    // bodies per query); otherwise queries see moved objects from the next step on.
    bool autoSyncTransforms = false;

    // Builds what components changed (new, removed, resized, re-flagged objects).
    void Prepare();
    bool hasPendingChanges() const {
        return !pendingColliders_.empty() || !dirtyBodies_.empty() || !dirtyJoints_.empty();
    }
    // Prepare() plus the transform poses of static, kinematic and moved objects.
    void SyncTransforms();

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    // Every hit along the ray, nearest first; `out` is cleared first.
    void RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& out,
                    float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    // Colliders touching or inside the sphere, each once.
    void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                       std::uint32_t layerMask, QueryTriggerInteraction triggers);

    // Number of steps taken so far.
    std::int64_t stepCount() const { return stepCount_; }
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    // The collider a Bullet object (and compound part index) stands for, or null.
    static Collider* ColliderOf(const btCollisionObject* obj, int partIndex);
    // Filter word of a Bullet object: layer, trigger, has a body, dynamic, collisions off.
    static int FilterGroup(int layer, bool trigger, bool hasBody, bool dynamic, bool disabled);
    static constexpr int kTriggerBit = 1 << 5;
    static constexpr int kHasBodyBit = 1 << 6;
    static constexpr int kDynamicBit = 1 << 7;
    static constexpr int kNoCollisionBit = 1 << 8;
    // What a Bullet object's user index says its user pointer is.
    static constexpr int kKindCollider = 1;
    static constexpr int kKindBody = 2;
    const std::vector<CharacterController*>& controllers() const { return controllers_; }
    // Counts every Bullet object added, removed or rebuilt and every layer matrix change: while
    // it stays the same, the objects are the same and only their poses can have changed.
    std::uint64_t structureEpoch() const { return structureEpoch_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class CharacterJoint;
    friend class ParentConstraint;
    struct LayerFilter;
    class DynamicsWorld;
    struct PairRecord {
        std::uint64_t keyA = 0, keyB = 0;  // instance ids, keyA < keyB
        Ref<Collider> a, b;
        bool trigger = false;
        const btPersistentManifold* manifold = nullptr;  // while gathering only
    };

    // Registration from components (OnEnable / OnDisable).
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddJoint(CharacterJoint* j);
    void RemoveJoint(CharacterJoint* j);
    void AddParentConstraint(ParentConstraint* pc) { parentConstraints_.push_back(pc); }
    void RemoveParentConstraint(ParentConstraint* pc);
    void MarkDirty(Collider* c);
    void MarkDirty(Rigidbody* rb);
    void MarkDirty(CharacterJoint* j);

    void AddObject(btCollisionObject* obj, int group, int owner);
    void RemoveObject(btCollisionObject* obj);
    bool QueryAccepts(const btCollisionObject* obj, std::uint32_t layerMask,
                      bool hitTriggers) const;
    bool HitTriggers(QueryTriggerInteraction q) const;

    void ResolveAttachments();
    void SyncPoses(float dt);
    void WriteBack();
    void GatherContacts();
    void DeliverContacts();
    void RefreshWriteOrder();
    void RefreshJointTies();
    void RefreshStepLists();

    World& owner_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::uint32_t layerMatrix_[32];
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<MassScaleConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<LayerFilter> filter_;

    std::vector<Collider*> colliders_;  // registered (enabled and active)
    std::vector<Rigidbody*> bodies_;
    std::vector<CharacterController*> controllers_;
    std::vector<CharacterJoint*> joints_;
    std::vector<ParentConstraint*> parentConstraints_;
    std::vector<Ref<Collider>> pendingColliders_;  // attachment to recompute
    std::vector<Ref<Rigidbody>> dirtyBodies_;
    std::vector<Ref<CharacterJoint>> dirtyJoints_;
    std::vector<Rigidbody*> writeOrder_;  // dynamic bodies, shallow first
    // What a pose sync visits: colliders with an object of their own that can meet something,
    // and bodies in the world except parked ones. Most registered parts are neither (the parts
    // of compound bodies, the bodies and triggers of stuck projectiles), and visiting each would
    // cost a cache miss per part every step. Listed again when the objects change.
    std::vector<Collider*> stepColliders_;
    std::vector<Rigidbody*> stepBodies_;
    std::vector<btRigidBody*> stepKinematic_;  // the kinematic ones among them, as built
    std::uint64_t stepListsEpoch_ = ~std::uint64_t{0};
    bool stepListsDirty_ = true;  // parts registered, removed, parked or tied since the listing
    bool writeOrderDirty_ = true;
    bool jointTiesDirty_ = true;  // joints or bodies were built or removed since the last look
    bool preparing_ = false;
    std::uint64_t seenLayerEpoch_ = ~std::uint64_t{0};  // layers last checked at this epoch

    std::vector<PairRecord> pairs_, nextPairs_, found_;
    struct PendingEvent {
        enum Kind : std::uint8_t { Enter, Stay, Exit, CollisionEnter } kind;
        Ref<Collider> a, b;
        int collision = -1;  // index into collisions_ for CollisionEnter
    };
    std::vector<PendingEvent> events_;
    struct CollisionRecord {
        std::vector<ContactPoint> contacts;  // normals point from b towards a
        Vector3 velocityA, velocityB;        // of each side before the step, at the contact
    };
    std::vector<CollisionRecord> collisions_;
    std::size_t collisionCount_ = 0;         // records of this step in collisions_
    Collision collision_;                    // handed to OnCollisionEnter
    std::vector<Ref<Behaviour>> receivers_;  // scratch of DeliverContacts
    std::int64_t stepCount_ = 0;
    std::uint64_t structureEpoch_ = 0;
};

}  // namespace Engine
