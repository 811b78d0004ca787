#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MassScaleConstraintSolver.h"
#include "engine/physics/ParentConstraint.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsMath;

namespace {
// Two surfaces this close count as touching for collision enter (world units); keeps a resting
// contact from flickering in and out of the pair list.
constexpr float kContactOffset = 0.01f;
// Rays are cut at this length when asked for an unlimited one.
constexpr float kLongestRay = 1.0e5f;
}  // namespace

// Bullet's island pass lets every awake kinematic object wake whatever it shares a manifold
// with, and it keeps a manifold for every pair whose bounds (fattened by the contact threshold)
// overlap: a ragdoll lying beside a standing enemy, whose breathing limbs are awake every step,
// would never sleep though nothing touches it. For that pass, kinematic objects without a
// single contact point against a dynamic body are shown asleep; they still wake a body the
// step their first point appears (within the contact threshold, before they touch).
class PhysicsWorld::DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // The kinematic bodies the pose sync visits (set once, at construction). Only they can be
    // awake: parked ones sleep, and Bullet never wakes a kinematic body itself. Bullet's own
    // pass reads every object in the world to find them.
    const std::vector<btRigidBody*>* kinematic = nullptr;
    void saveKinematicState(btScalar timeStep) override {
        for (btRigidBody* b : *kinematic)
            if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject())
                b->saveKinematicState(timeStep);
    }
    void solveConstraints(btContactSolverInfo& info) override {
        // Marks kinematic objects touching a dynamic body with this step's stamp, and lists
        // those that only share empty manifolds with one: nothing else could be woken.
        ++stamp_;
        candidates_.resize(0);
        btDispatcher* dispatcher = getDispatcher();
        const int manifolds = dispatcher->getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            auto* a = const_cast<btCollisionObject*>(m->getBody0());
            auto* b = const_cast<btCollisionObject*>(m->getBody1());
            const bool touching = m->getNumContacts() > 0;
            if (a->isKinematicObject() && !b->isStaticOrKinematicObject()) {
                if (touching)
                    a->setUserIndex3(stamp_);
                else
                    candidates_.push_back(a);
            }
            if (b->isKinematicObject() && !a->isStaticOrKinematicObject()) {
                if (touching)
                    b->setUserIndex3(stamp_);
                else
                    candidates_.push_back(b);
            }
        }
        hidden_.resize(0);
        for (int i = 0; i < candidates_.size(); ++i) {
            btCollisionObject* o = candidates_[i];
            if (o->getUserIndex3() == stamp_ || o->getActivationState() == ISLAND_SLEEPING)
                continue;
            // A joint ties it to its bodies whatever the contacts say.
            if (const btRigidBody* rb = btRigidBody::upcast(o); rb && rb->getNumConstraintRefs())
                continue;
            o->setUserIndex3(stamp_);  // listed once
            hidden_.push_back({o, o->getActivationState()});
            o->forceActivationState(ISLAND_SLEEPING);
        }
        btDiscreteDynamicsWorld::solveConstraints(info);
        for (int i = 0; i < hidden_.size(); ++i)
            hidden_[i].object->forceActivationState(hidden_[i].state);
    }

private:
    struct Hidden {
        btCollisionObject* object;
        int state;
    };
    // Both keep their capacity from step to step.
    btAlignedObjectArray<btCollisionObject*> candidates_;
    btAlignedObjectArray<Hidden> hidden_;
    int stamp_ = 0;
};

// Which broadphase pairs Bullet may build: the layer matrix, the contact rule, and never two
// parts of the same body (the filter mask word holds the owning body's slot).
struct PhysicsWorld::LayerFilter : btOverlapFilterCallback {
    const std::uint32_t* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const int g0 = p0->m_collisionFilterGroup, g1 = p1->m_collisionFilterGroup;
        const int either = g0 | g1;
        if (either & kNoCollisionBit) return false;
        if (!((matrix[g0 & 31] >> (g1 & 31)) & 1u)) return false;
        if (p0->m_collisionFilterMask != 0 &&
            p0->m_collisionFilterMask == p1->m_collisionFilterMask)
            return false;
        if (either & kTriggerBit) return (either & kHasBodyBit) != 0;
        return (either & kDynamicBit) != 0;
    }
};

namespace {
// Bullet pairs objects while their broadphase leaves overlap, and a leaf is the object's bounds
// (grown by the contact threshold) plus a margin, so that small moves need no re-insertion in
// the tree. Narrow tests of a pair whose bounds themselves are apart find nothing, and the
// empty manifold they leave would let an awake kinematic object wake the body: such a pair
// drops its algorithm (and manifold) until the bounds meet again.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const btBroadphaseProxy* a = pair.m_pProxy0;
    const btBroadphaseProxy* b = pair.m_pProxy1;
    if (!TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : owner_(world) {
    BulletMemory::Install();
    // Contact points are kept (and solved ahead of touching) up to this gap, in world units.
    // Bullet's 0.02 lets a limb falling at a few m/s sink one step's travel into the ground
    // before the first contact appears; 0.15 catches it the step before. (A process-wide
    // Bullet setting; our events only count points within kContactOffset.)
    gContactBreakingThreshold = 0.15f;
    // The broadphase leaf margin (process-wide too). Bullet's 0.05 re-inserts the swinging
    // limbs of a walk cycle every few steps, each a tree walk and a pair search; 0.2 keeps most
    // of them in place, and the near callback keeps the extra pairs from costing narrow tests.
    gDbvtMargin = 0.2f;
    for (auto& row : layerMatrix_) row = ~0u;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<MassScaleConstraintSolver>();
    auto dynamics = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                    solver_.get(), config_.get());
    dynamics->kinematic = &stepKinematic_;
    world_ = std::move(dynamics);
    world_->setGravity(ToBt(gravity_));
    // Only moved objects get new bounds: static level geometry costs nothing per step.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<LayerFilter>();
    filter_->matrix = layerMatrix_;
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->getSolverInfo().m_numIterations = 10;
    colliders_.reserve(256);
    bodies_.reserve(256);
    pairs_.reserve(256);
    nextPairs_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    // Components unregister in OnDisable before the world goes; anything left is detached here.
    for (CharacterJoint* j : joints_) j->DestroyConstraint();
    for (Rigidbody* rb : bodies_) rb->DestroyBody();
    for (Collider* c : colliders_)
        if (c->object_) RemoveObject(c->object_.get());
}

PhysicsWorld* PhysicsWorld::Find(World& world) { return world.GetSystem<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* p = Find(world)) return *p;
    return *world.AddSystem(std::make_unique<PhysicsWorld>(world));
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet only updates awake bodies; sleeping ones must fall the same way when they wake.
    for (Rigidbody* rb : bodies_) rb->ApplyFlags();
}

int PhysicsWorld::solverIterations() const { return world_->getSolverInfo().m_numIterations; }
void PhysicsWorld::SetSolverIterations(int iterations) {
    world_->getSolverInfo().m_numIterations = std::max(1, iterations);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    } else {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    }
    ++structureEpoch_;
    // Existing pairs were built under the old matrix: rebuild every object's pairs.
    for (Collider* c : colliders_) MarkDirty(c);
    for (Rigidbody* rb : bodies_) MarkDirty(rb);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !((layerMatrix_[a & 31] >> (b & 31)) & 1u);
}

int PhysicsWorld::FilterGroup(int layer, bool trigger, bool hasBody, bool dynamic, bool disabled) {
    return (layer & 31) | (trigger ? kTriggerBit : 0) | (hasBody ? kHasBodyBit : 0) |
           (dynamic ? kDynamicBit : 0) | (disabled ? kNoCollisionBit : 0);
}

void PhysicsWorld::AddObject(btCollisionObject* obj, int group, int owner) {
    ++structureEpoch_;
    if (auto* rb = btRigidBody::upcast(obj))
        world_->addRigidBody(rb, group, owner);
    else
        world_->addCollisionObject(obj, group, owner);
}

void PhysicsWorld::RemoveObject(btCollisionObject* obj) {
    ++structureEpoch_;
    if (!obj->getBroadphaseHandle()) return;  // kept out of the world (meets nothing)
    if (auto* rb = btRigidBody::upcast(obj))
        world_->removeRigidBody(rb);
    else
        world_->removeCollisionObject(obj);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider* c) {
    stepListsDirty_ = true;
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    if (auto* cc = dynamic_cast<CharacterController*>(c)) controllers_.push_back(cc);
    MarkDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->index_ < 0) return;
    stepListsDirty_ = true;
    if (c->object_) {
        RemoveObject(c->object_.get());
        c->object_.reset();
    } else if (Rigidbody* rb = c->body_) {
        std::erase(rb->colliders_, c);
        rb->retired_.push_back(std::move(c->shape_));  // the body may still point at it
        MarkDirty(rb);
    }
    c->body_ = nullptr;
    c->placed_ = false;
    if (auto* cc = dynamic_cast<CharacterController*>(c)) std::erase(controllers_, cc);
    std::erase_if(pairs_, [c](const PairRecord& p) { return p.a.get() == c || p.b.get() == c; });
    const int i = c->index_;
    colliders_[static_cast<size_t>(i)] = colliders_.back();
    colliders_[static_cast<size_t>(i)]->index_ = i;
    colliders_.pop_back();
    c->index_ = -1;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    stepListsDirty_ = true;
    rb->index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    writeOrderDirty_ = true;
    MarkDirty(rb);
    for (CharacterJoint* j : joints_)
        if (j->UsesBody(rb)) MarkDirty(j);
    // Colliders below it that were static (or parts of a body further up) now belong to it.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->index_ >= 0) MarkDirty(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (rb->index_ < 0) return;
    stepListsDirty_ = true;
    for (CharacterJoint* j : joints_)
        if (j->UsesBody(rb)) {
            j->DestroyConstraint();
            MarkDirty(j);
        }
    rb->DestroyBody();
    for (Collider* c : rb->colliders_) {
        c->body_ = nullptr;
        MarkDirty(c);
    }
    rb->colliders_.clear();
    for (Collider* c : colliders_)
        if (c->body_ == rb) {  // a trigger following this body
            if (c->object_) {
                RemoveObject(c->object_.get());
                c->object_.reset();
            }
            c->body_ = nullptr;
            MarkDirty(c);
        }
    const int i = rb->index_;
    bodies_[static_cast<size_t>(i)] = bodies_.back();
    bodies_[static_cast<size_t>(i)]->index_ = i;
    bodies_.pop_back();
    rb->index_ = -1;
    writeOrderDirty_ = true;
}

void PhysicsWorld::AddJoint(CharacterJoint* j) {
    joints_.push_back(j);
    MarkDirty(j);
}

void PhysicsWorld::RemoveJoint(CharacterJoint* j) {
    j->DestroyConstraint();
    std::erase(joints_, j);
}

void PhysicsWorld::RemoveParentConstraint(ParentConstraint* pc) {
    std::erase(parentConstraints_, pc);
}

void PhysicsWorld::MarkDirty(Collider* c) {
    if (c->attachPending_) return;
    c->attachPending_ = true;
    pendingColliders_.emplace_back(c);
}

void PhysicsWorld::MarkDirty(Rigidbody* rb) {
    if (rb->dirty_) return;
    rb->dirty_ = true;
    dirtyBodies_.emplace_back(rb);
}

void PhysicsWorld::MarkDirty(CharacterJoint* j) {
    if (j->dirty_) return;
    j->dirty_ = true;
    dirtyJoints_.emplace_back(j);
}

// ---------------------------------------------------------------- building

void PhysicsWorld::ResolveAttachments() {
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider* c = pendingColliders_[i].get();
        if (!c) continue;
        c->attachPending_ = false;
        if (c->index_ < 0) continue;
        // Take it out of wherever it was.
        if (c->object_) {
            RemoveObject(c->object_.get());
            c->object_.reset();
        } else if (Rigidbody* old = c->body_) {
            std::erase(old->colliders_, c);
            old->retired_.push_back(std::move(c->shape_));
            MarkDirty(old);
        }
        c->body_ = nullptr;
        c->placed_ = false;
        Rigidbody* rb = nullptr;
        if (!c->isController())
            for (Transform* t = c->transform(); t && !rb; t = t->parent())
                for (auto* candidate : t->gameObject()->GetComponents<Rigidbody>())
                    if (candidate->index_ >= 0) {
                        rb = candidate;
                        break;
                    }
        c->body_ = rb;
        if (rb && !c->isTrigger_) {
            rb->colliders_.push_back(c);
            MarkDirty(rb);
        } else {
            c->BuildOwnObject();
        }
    }
    pendingColliders_.clear();
}

void PhysicsWorld::Prepare() {
    if (preparing_) return;
    preparing_ = true;
    // Layer changes are seen here: objects are rebuilt under their new filter word. Queries
    // call this often, so the walk only happens after some object changed layer.
    if (GameObject::layerEpoch() != seenLayerEpoch_) {
        seenLayerEpoch_ = GameObject::layerEpoch();
        for (Collider* c : colliders_)
            if (c->object_ && c->gameObject()->layer() != c->builtLayer_) MarkDirty(c);
        for (Rigidbody* rb : bodies_)
            if (rb->inWorld_ && rb->gameObject()->layer() != rb->builtLayer_) MarkDirty(rb);
    }
    if (!pendingColliders_.empty()) ResolveAttachments();
    for (size_t i = 0; i < dirtyBodies_.size(); ++i)
        if (Rigidbody* rb = dirtyBodies_[i].get()) {
            rb->dirty_ = false;
            if (rb->index_ < 0) continue;
            const bool turned = rb->body_ && rb->builtKinematic_ != rb->isKinematic_;
            rb->Rebuild();
            // Joints are only built while one side is dynamic.
            if (turned)
                for (CharacterJoint* j : joints_)
                    if (j->UsesBody(rb)) MarkDirty(j);
        }
    dirtyBodies_.clear();
    for (size_t i = 0; i < dirtyJoints_.size(); ++i)
        if (CharacterJoint* j = dirtyJoints_[i].get()) {
            j->dirty_ = false;
            if (j->registered_) j->Rebuild();
        }
    dirtyJoints_.clear();
    preparing_ = false;
}

void PhysicsWorld::SyncTransforms() {
    Prepare();
    SyncPoses(0.0f);
}

void PhysicsWorld::RefreshWriteOrder() {
    bool changed = writeOrderDirty_;
    if (!changed)
        for (Rigidbody* rb : writeOrder_)
            if (rb->Depth() != rb->depth_) {
                changed = true;
                break;
            }
    if (!changed) return;
    writeOrder_.clear();
    for (Rigidbody* rb : bodies_)
        if (rb->inWorld_ && rb->dynamic()) {
            rb->depth_ = rb->Depth();
            writeOrder_.push_back(rb);
        }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    writeOrderDirty_ = false;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::RefreshJointTies() {
    if (!jointTiesDirty_) return;
    jointTiesDirty_ = false;
    stepListsDirty_ = true;  // a tie may need a parked body placed again
    for (Rigidbody* rb : bodies_) rb->jointedToDynamic_ = false;
    for (CharacterJoint* j : joints_) {
        if (!j->constraint_ || !j->builtA_) continue;
        Rigidbody* a = j->builtA_;
        Rigidbody* b = j->builtB_;
        if (b && b->dynamic()) a->jointedToDynamic_ = true;
        if (b && a->dynamic()) b->jointedToDynamic_ = true;
    }
}

void PhysicsWorld::RefreshStepLists() {
    if (!stepListsDirty_ && stepListsEpoch_ == structureEpoch_) return;
    stepListsDirty_ = false;
    stepListsEpoch_ = structureEpoch_;
    stepColliders_.clear();
    for (Collider* c : colliders_) {
        const btCollisionObject* obj = c->object_.get();
        if (!obj) continue;  // a part of its body's shape
        // Out of the world: a trigger riding on a body that detects no collisions, placed
        // again when rebuilt with collisions on.
        if (!obj->getBroadphaseHandle()) continue;
        stepColliders_.push_back(c);
    }
    stepBodies_.clear();
    stepKinematic_.clear();
    for (Rigidbody* rb : bodies_)
        if (rb->inWorld_ && (rb->dynamic() || rb->KinematicPoseNeeded() || !rb->parked_)) {
            stepBodies_.push_back(rb);
            if (rb->body_->isKinematicObject()) stepKinematic_.push_back(rb->body_.get());
        }
}

void PhysicsWorld::SyncPoses(float dt) {
    // dt 0: a sync for queries between steps. Only a step's own sync lets unmoved objects
    // sleep; moves seen by either count for the next step.
    const bool step = dt > 0.0f;
    RefreshJointTies();
    RefreshStepLists();
    for (Collider* c : stepColliders_) {
        btCollisionObject* obj = c->object_.get();
        // A moving object is kept awake below, so the step about to run refreshes its bounds;
        // static ones sleep and a sync between steps serves queries: those need them now.
        const bool rides = c->body_ || c->isController();
        const bool moved = c->PlaceOwnObject(!step || !rides) || c->movedSinceStep_;
        if (!rides) {
            c->movedSinceStep_ = false;  // static: always asleep
            continue;
        }
        // Objects that ride on bodies, and controllers, sleep while they stay put: pairs in
        // which nothing moved keep their contacts without being tested again, and a standing
        // controller does not keep awake the bodies that lie against it.
        if (moved) {
            if (obj->getActivationState() != DISABLE_DEACTIVATION)
                obj->forceActivationState(DISABLE_DEACTIVATION);
        } else if (step && obj->getActivationState() != ISLAND_SLEEPING) {
            obj->forceActivationState(ISLAND_SLEEPING);
        }
        c->movedSinceStep_ = !step && moved;
    }
    for (Rigidbody* rb : stepBodies_) {
        btRigidBody* b = rb->body_.get();
        if (!rb->dynamic()) {
            if (!rb->KinematicPoseNeeded()) {
                if (step && !rb->parked_) {
                    rb->KinematicRest();
                    rb->parked_ = true;
                    stepListsDirty_ = true;  // nothing to visit until it is needed again
                }
                continue;
            }
            if (rb->parked_) {
                // Read again after a while unplaced: jump there rather than sweep.
                rb->parked_ = false;
                rb->PlaceFromTransform(true);
                rb->KinematicWake();
                rb->movedSinceStep_ = !step;
                continue;
            }
            bool moved = rb->movedSinceStep_;
            if (!rb->KinematicAtTransform()) {
                rb->PlaceFromTransform(false);
                moved = true;
            }
            if (moved)
                rb->KinematicWake();
            else if (step)
                rb->KinematicRest();
            rb->movedSinceStep_ = !step && moved;
            continue;
        }
        rb->wasActive_ = b->isActive();
        if (rb->TransformMoved()) {
            rb->PlaceFromTransform(true);
            b->activate(true);
            rb->wasActive_ = true;
        }
        if (!rb->wasActive_ || dt <= 0.0f) continue;
        btVector3 v = b->getLinearVelocity();
        btVector3 w = b->getAngularVelocity();
        if (rb->drag_ > 0.0f) v *= 1.0f / (1.0f + dt * rb->drag_);
        if (rb->angularDrag_ > 0.0f) w *= 1.0f / (1.0f + dt * rb->angularDrag_);
        const float w2 = w.length2();
        if (w2 > rb->maxAngularVelocity_ * rb->maxAngularVelocity_)
            w *= rb->maxAngularVelocity_ / std::sqrt(w2);
        b->setLinearVelocity(v);
        b->setAngularVelocity(w);
        rb->preStepVelocity_ = FromBt(v);
    }
}

void PhysicsWorld::WriteBack() {
    RefreshWriteOrder();
    for (Rigidbody* rb : writeOrder_) {
        if (!rb->wasActive_ && !rb->body_->isActive()) continue;
        rb->WritePose();
    }
}

void PhysicsWorld::FixedStep(float dt) {
    if (!(dt > 0.0f)) return;
    Prepare();
    SyncPoses(dt);
    world_->stepSimulation(dt, 0);
    ++stepCount_;
    WriteBack();
    // Objects held to simulated sources follow them before anyone reads the step's results.
    for (size_t i = 0; i < parentConstraints_.size(); ++i) parentConstraints_[i]->Apply();
    GatherContacts();
    DeliverContacts();
}

// ---------------------------------------------------------------- contacts

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kKindCollider) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() != kKindBody) return nullptr;
    auto* rb = static_cast<Rigidbody*>(obj->getUserPointer());
    const auto& parts = rb->colliders_;
    if (parts.size() == 1) return parts[0];
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size())
        return parts[static_cast<size_t>(childIndex)];
    return parts.empty() ? nullptr : parts.front();
}

namespace {
Vector3 SideVelocity(const Collider* c) {
    if (const Rigidbody* rb = c->attachedRigidbody()) return rb->preStepVelocityForContacts();
    if (const auto* cc = dynamic_cast<const CharacterController*>(c)) return cc->velocity();
    return Vector3::zero();
}
}  // namespace

void PhysicsWorld::GatherContacts() {
    found_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        int deepest = 0;
        for (int k = 1; k < count; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = k;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        Collider* ca = ColliderOf(m->getBody0(), pt.m_index0);
        Collider* cb = ColliderOf(m->getBody1(), pt.m_index1);
        if (!ca || !cb || ca == cb) continue;
        const bool trigger = ca->isTrigger_ || cb->isTrigger_;
        if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
        if (ca->GetInstanceID() > cb->GetInstanceID()) std::swap(ca, cb);
        PairRecord f;
        f.keyA = ca->GetInstanceID();
        f.keyB = cb->GetInstanceID();
        f.a = ca;
        f.b = cb;
        f.trigger = trigger;
        f.manifold = m;
        found_.push_back(f);
    }
    auto less = [](const PairRecord& x, const PairRecord& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    };
    std::sort(found_.begin(), found_.end(), less);
    events_.clear();
    collisionCount_ = 0;  // records past the count keep their buffers for later steps
    nextPairs_.clear();
    size_t p = 0;
    for (const PairRecord& cur : found_) {
        if (!nextPairs_.empty() && nextPairs_.back().keyA == cur.keyA &&
            nextPairs_.back().keyB == cur.keyB)
            continue;  // several manifolds of one pair (compound parts)
        nextPairs_.push_back(cur);
        while (p < pairs_.size() && less(pairs_[p], cur)) {
            if (pairs_[p].trigger)
                events_.push_back({PendingEvent::Exit, pairs_[p].a, pairs_[p].b});
            ++p;
        }
        const bool known = p < pairs_.size() && !less(cur, pairs_[p]);
        if (known) ++p;
        if (cur.trigger) {
            events_.push_back({known ? PendingEvent::Stay : PendingEvent::Enter, cur.a, cur.b});
        } else if (!known) {
            // Contact data must be read now: callbacks may free the manifold.
            if (collisionCount_ == collisions_.size()) collisions_.emplace_back();
            CollisionRecord& rec = collisions_[collisionCount_++];
            rec.contacts.clear();
            const btPersistentManifold* m = cur.manifold;
            const bool aIsBody0 =
                ColliderOf(m->getBody0(), m->getContactPoint(0).m_index0) == cur.a.get();
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& cp = m->getContactPoint(k);
                if (cp.getDistance() > kContactOffset) continue;
                ContactPoint c;
                c.point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
                c.normal = FromBt(aIsBody0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
                c.separation = cp.getDistance();
                rec.contacts.push_back(c);
            }
            rec.velocityA = SideVelocity(cur.a.get());
            rec.velocityB = SideVelocity(cur.b.get());
            events_.push_back({PendingEvent::CollisionEnter, cur.a, cur.b,
                               static_cast<int>(collisionCount_) - 1});
        }
    }
    for (; p < pairs_.size(); ++p)
        if (pairs_[p].trigger) events_.push_back({PendingEvent::Exit, pairs_[p].a, pairs_[p].b});
    for (PairRecord& r : nextPairs_) r.manifold = nullptr;
    pairs_.swap(nextPairs_);
}

void PhysicsWorld::DeliverContacts() {
    if (events_.empty()) return;
    // Kept across steps so delivering allocates nothing once warm.
    std::vector<Ref<Behaviour>>& receivers = receivers_;
    auto alive = [](const Ref<Collider>& r) {
        Collider* c = r.get();
        return c && c->index_ >= 0;
    };
    // Calls `hook` on the behaviours of `self`'s object, and of its body's object if that is
    // another one, while both colliders stay registered.
    // `only`: a trigger hook flag; behaviours that keep the base (empty) hook are skipped.
    auto deliver = [&](const Ref<Collider>& self, const Ref<Collider>& other, auto&& hook,
                       unsigned only) {
        receivers.clear();
        Collider* s = self.get();
        GameObject* targets[2] = {s->gameObject(), nullptr};
        if (Rigidbody* rb = s->body_; rb && rb->gameObject() != s->gameObject())
            targets[1] = rb->gameObject();
        for (GameObject* go : targets)
            if (go)
                for (auto& comp : go->components())
                    if (Behaviour* b = comp->AsBehaviour(); b && (!only || (b->hooks() & only)))
                        receivers.emplace_back(b);
        for (auto& r : receivers) {
            if (!alive(self) || !alive(other)) return;
            Behaviour* b = r.get();
            if (b && b->isActiveAndEnabled()) hook(b, self.get(), other.get());
        }
    };
    for (size_t i = 0; i < events_.size(); ++i) {
        const PendingEvent e = events_[i];
        if (!alive(e.a) || !alive(e.b)) continue;
        switch (e.kind) {
            case PendingEvent::Enter:
            case PendingEvent::Stay:
            case PendingEvent::Exit: {
                auto method = e.kind == PendingEvent::Enter  ? &Behaviour::OnTriggerEnter
                              : e.kind == PendingEvent::Stay ? &Behaviour::OnTriggerStay
                                                             : &Behaviour::OnTriggerExit;
                const unsigned only = e.kind == PendingEvent::Enter  ? kHookTriggerEnter
                                      : e.kind == PendingEvent::Stay ? kHookTriggerStay
                                                                     : kHookTriggerExit;
                auto call = [method](Behaviour* b, Collider*, Collider* other) {
                    (b->*method)(other);
                };
                deliver(e.a, e.b, call, only);
                if (alive(e.a) && alive(e.b)) deliver(e.b, e.a, call, only);
                break;
            }
            case PendingEvent::CollisionEnter: {
                const CollisionRecord& rec = collisions_[static_cast<size_t>(e.collision)];
                auto call = [this, &rec, &e](Behaviour* b, Collider* self, Collider* other) {
                    const bool selfIsA = self == e.a.get();
                    // Reused so its contact list keeps its capacity from call to call.
                    Collision& col = collision_;
                    col.collider = other;
                    col.rigidbody = other->body_;
                    col.gameObject = other->gameObject();
                    col.transform = other->body_ ? other->body_->transform() : other->transform();
                    col.relativeVelocity =
                        selfIsA ? rec.velocityB - rec.velocityA : rec.velocityA - rec.velocityB;
                    col.contacts = rec.contacts;
                    for (ContactPoint& cp : col.contacts) {
                        if (!selfIsA) cp.normal = -cp.normal;
                        cp.thisCollider = self;
                        cp.otherCollider = other;
                    }
                    b->OnCollisionEnter(col);
                };
                deliver(e.a, e.b, call, 0u);
                if (alive(e.a) && alive(e.b)) deliver(e.b, e.a, call, 0u);
                break;
            }
        }
    }
    events_.clear();
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::HitTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

bool PhysicsWorld::QueryAccepts(const btCollisionObject* obj, std::uint32_t layerMask,
                                bool hitTriggers) const {
    const btBroadphaseProxy* proxy = obj->getBroadphaseHandle();
    if (!proxy) return false;
    const int g = proxy->m_collisionFilterGroup;
    if (g & kNoCollisionBit) return false;
    if (!((layerMask >> (g & 31)) & 1u)) return false;
    if ((g & kTriggerBit) && !hitTriggers) return false;
    return true;
}

namespace {
struct RayHitRaw {
    const btCollisionObject* object;
    float fraction;
    btVector3 normal;
    int child;
};

struct RayCollector : btCollisionWorld::RayResultCallback {
    std::function<bool(const btCollisionObject*)> accept;
    bool all = false;
    std::vector<RayHitRaw>* hits = nullptr;
    RayHitRaw best{nullptr, 1.0f, {0, 0, 0}, -1};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        RayHitRaw h;
        h.object = r.m_collisionObject;
        h.fraction = r.m_hitFraction;
        h.normal = normalInWorld ? r.m_hitNormalLocal
                                 : h.object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        m_collisionObject = h.object;
        if (all) {
            hits->push_back(h);
            return m_closestHitFraction;
        }
        if (h.fraction < best.fraction || !best.object) best = h;
        m_closestHitFraction = h.fraction;
        return h.fraction;
    }
};
}  // namespace

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                              std::vector<RaycastHit>& out, float maxDistance,
                              std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
    if (autoSyncTransforms)
        SyncTransforms();
    else
        Prepare();
    const float length = std::isfinite(maxDistance) ? maxDistance : kLongestRay;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    const bool hitTriggers = HitTriggers(triggers);
    std::vector<RayHitRaw> raw;
    RayCollector cb;
    // Captured by value: small enough for std::function to keep without a heap block.
    cb.accept = [this, layerMask, hitTriggers](const btCollisionObject* o) {
        return QueryAccepts(o, layerMask, hitTriggers);
    };
    cb.all = true;
    cb.hits = &raw;
    world_->rayTest(from, to, cb);
    for (const RayHitRaw& h : raw) {
        Collider* c = ColliderOf(h.object, h.child);
        if (!c) continue;
        RaycastHit hit;
        hit.distance = h.fraction * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = FromBt(h.normal).normalized();
        hit.collider = c;
        hit.rigidbody = c->body_;
        hit.transform = c->body_ ? c->body_->transform() : c->transform();
        out.push_back(hit);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    if (autoSyncTransforms)
        SyncTransforms();
    else
        Prepare();
    const float length = std::isfinite(maxDistance) ? maxDistance : kLongestRay;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    const bool hitTriggers = HitTriggers(triggers);
    RayCollector cb;
    // Captured by value: small enough for std::function to keep without a heap block.
    cb.accept = [this, layerMask, hitTriggers](const btCollisionObject* o) {
        return QueryAccepts(o, layerMask, hitTriggers);
    };
    world_->rayTest(from, to, cb);
    if (!cb.best.object) return false;
    Collider* c = ColliderOf(cb.best.object, cb.best.child);
    if (!c) return false;
    hit.distance = cb.best.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(cb.best.normal).normalized();
    hit.collider = c;
    hit.rigidbody = c->body_;
    hit.transform = c->body_ ? c->body_->transform() : c->transform();
    return true;
}

namespace {
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    std::function<bool(const btCollisionObject*)> accept;
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*>* out = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && accept(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0.0f) return 0;
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderOf(other, firstIsProbe ? i1 : i0);
        if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};
}  // namespace

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    if (!(radius > 0.0f)) return;
    if (autoSyncTransforms)
        SyncTransforms();
    else
        Prepare();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    const bool hitTriggers = HitTriggers(triggers);
    OverlapCollector cb;
    // Captured by value: small enough for std::function to keep without a heap block.
    cb.accept = [this, layerMask, hitTriggers](const btCollisionObject* o) {
        return QueryAccepts(o, layerMask, hitTriggers);
    };
    cb.probe = &probe;
    cb.out = &out;
    world_->contactTest(&probe, cb);
}

}  // namespace Engine
