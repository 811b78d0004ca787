#include "engine/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsMath;

namespace {
constexpr int kSlideIterations = 4;
}  // namespace

void CharacterController::SetHeight(float h) {
    height_ = Mathf::Max(0.0f, h);
    Changed();
}

void CharacterController::SetRadius(float r) {
    radius_ = Mathf::Max(0.001f, r);
    Changed();
}

float CharacterController::CapsuleHalfHeight() const {
    float r, seg;
    Dimensions(r, seg);
    return r + seg * 0.5f;
}

void CharacterController::Dimensions(float& radius, float& segment) const {
    const Vector3 s = AbsScale();
    radius = Mathf::Max(0.001f, radius_ * Mathf::Max(s.x, s.z));
    segment = Mathf::Max(0.0f, height_ * s.y - 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const Vector3&) const {
    float r, seg;
    Dimensions(r, seg);
    return std::make_unique<btCapsuleShape>(r, seg);
}

Vector3 CharacterController::ClosestPointInFrame(const Vector3& q, const Vector3&) const {
    float r, seg;
    Dimensions(r, seg);
    const Vector3 onSegment(0.0f, Mathf::Clamp(q.y, -seg * 0.5f, seg * 0.5f), 0.0f);
    const Vector3 offset = q - onSegment;
    if (offset.sqrMagnitude() <= r * r) return q;
    return onSegment + offset.normalized() * r;
}

void CharacterController::RefreshKnown() const {
    // A new controller may sit where an old one was, or a limb change hands: any new, rebuilt or
    // removed Bullet object changes the structure epoch, any new parent the hierarchy epoch.
    const std::uint64_t hierarchy = Transform::hierarchyEpoch();
    const std::uint64_t structure = physics_->structureEpoch();
    if (knownHierarchy_ == hierarchy && knownStructure_ == structure) return;
    knownHierarchy_ = hierarchy;
    knownStructure_ = structure;
    known_.clear();
}

bool CharacterController::Accepts(const btBroadphaseProxy* proxy) const {
    const int g = proxy->m_collisionFilterGroup;
    if (g & (PhysicsWorld::kTriggerBit | PhysicsWorld::kNoCollisionBit)) return false;
    if (!((physics_->LayerCollisionMask(gameObject()->layer()) >> (g & 31)) & 1u)) return false;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The controller's own limbs and props never block it.
    auto less = [](const Known& k, const btCollisionObject* o) {
        return std::less<const btCollisionObject*>()(k.object, o);
    };
    auto it = std::lower_bound(known_.begin(), known_.end(), obj, less);
    if (it != known_.end() && it->object == obj) return !it->own;
    const Transform* t = nullptr;
    if (obj->getUserIndex() == PhysicsWorld::kKindCollider)
        t = static_cast<const Collider*>(obj->getUserPointer())->transform();
    else if (obj->getUserIndex() == PhysicsWorld::kKindBody)
        t = static_cast<const Rigidbody*>(obj->getUserPointer())->transform();
    const bool own = obj == object_.get() || (t && t->IsChildOf(transform()));
    // A controller walking a long way meets many objects: start over rather than grow.
    constexpr size_t kMaxKnown = 64;
    if (known_.size() >= kMaxKnown) {
        known_.clear();
        it = known_.begin();
    }
    known_.insert(it, {obj, own});
    return !own;
}

bool CharacterController::Neighbour::operator==(const Neighbour& o) const {
    if (object != o.object) return false;
    for (int i = 0; i < 12; ++i)
        if (pose[i] != o.pose[i]) return false;
    return true;
}

void CharacterController::Surroundings(const Vector3& centre, float reach,
                                       std::vector<Neighbour>& out) const {
    struct Gather : btBroadphaseAabbCallback {
        const CharacterController* self = nullptr;
        std::vector<Neighbour>* out = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            if (!self->Accepts(proxy)) return true;
            const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            Neighbour n;
            n.object = obj;
            const btTransform& t = obj->getWorldTransform();
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) n.pose[r * 3 + k] = t.getBasis()[r][k];
            for (int k = 0; k < 3; ++k) n.pose[9 + k] = t.getOrigin()[k];
            out->push_back(n);
            return true;
        }
    };
    out.clear();
    btVector3 lo, hi;
    shape_->getAabb(btTransform(btQuaternion::getIdentity(), ToBt(centre)), lo, hi);
    const btVector3 pad(reach, reach, reach);
    Gather gather;
    gather.self = this;
    gather.out = &out;
    physics_->bullet().getBroadphase()->aabbTest(lo - pad, hi + pad, gather);
    // The tree's visiting order changes as other objects move; the set is what counts.
    std::sort(out.begin(), out.end(), [](const Neighbour& a, const Neighbour& b) {
        return std::less<const btCollisionObject*>()(a.object, b.object);
    });
}

namespace {
// How far around the capsule a move straight down by `drop` can find anything: the sweep
// looks skinWidth past the move, the ground probe twice skinWidth below.
float RestReach(float drop, float skin) { return drop + 2.0f * skin; }
}  // namespace

bool CharacterController::StillAtRest(const Vector3& centre, float drop, bool swept) {
    if (!rest_.valid) return false;
    if (!grounded_ || swept != rest_.swept || (swept && !rest_.ground.collider) ||
        !Vector3::Identical(centre, rest_.centre) ||
        rest_.structure != physics_->structureEpoch() || rest_.layers != GameObject::layerEpoch()) {
        rest_.valid = false;
        return false;
    }
    Surroundings(centre, RestReach(drop, skinWidth_), aroundNow_);
    if (aroundNow_ != rest_.around) {
        rest_.valid = false;
        return false;
    }
    return true;
}

void CharacterController::NoteRest(const Vector3& centre, float drop, bool swept,
                                   CollisionFlags flags) {
    // Only a move that stayed exactly where it was, on walkable ground and touching nothing
    // else, repeats itself. A swept drop hit that ground; a shorter one only probed for it.
    rest_.valid = flags == CollisionFlags::Below &&
                  (swept ? hits_.size() == 1 && hits_[0].collider : hits_.empty());
    if (!rest_.valid) return;
    rest_.swept = swept;
    rest_.centre = centre;
    rest_.structure = physics_->structureEpoch();
    rest_.layers = GameObject::layerEpoch();
    rest_.ground = swept ? hits_[0] : PendingHit{};
    Surroundings(centre, RestReach(drop, skinWidth_), rest_.around);
}

// A Bullet query callback that lets through only what the controller Accepts.
template <class Callback>
struct CharacterController::Filtered : Callback {
    template <class... Args>
    explicit Filtered(const CharacterController* c, Args&&... args)
        : Callback(std::forward<Args>(args)...), owner(c) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return owner->Accepts(proxy); }
    const CharacterController* owner;
};

bool CharacterController::Cast(const Vector3& from, const Vector3& delta, Sweep& out) const {
    if (delta.sqrMagnitude() < 1e-12f) return false;
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(from + delta));
    Filtered<btCollisionWorld::ClosestConvexResultCallback> cb(this, a.getOrigin(), b.getOrigin());
    physics_->bullet().convexSweepTest(static_cast<const btConvexShape*>(shape_.get()), a, b, cb,
                                       0.0f);
    if (!cb.hasHit()) return false;
    out.fraction = cb.m_closestHitFraction;
    out.normal = FromBt(cb.m_hitNormalWorld).normalized();
    out.point = FromBt(cb.m_hitPointWorld);
    out.object = cb.m_hitCollisionObject;
    return true;
}

Vector3 CharacterController::Slide(Vector3 pos, Vector3 motion, Pass pass, CollisionFlags& flags,
                                   bool& landed) {
    const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = motion.magnitude();
        if (len < 1e-6f) break;
        const Vector3 dir = motion / len;
        Sweep hit;
        // Look skinWidth further than the move so the gap is kept even by short moves.
        if (!Cast(pos, dir * (len + skinWidth_), hit)) {
            pos += motion;
            break;
        }
        const float advance =
            Mathf::Clamp(hit.fraction * (len + skinWidth_) - skinWidth_, 0.0f, len);
        pos += dir * advance;
        Vector3 n = hit.normal;
        if (Collider* c = PhysicsWorld::ColliderOf(hit.object, -1))
            hits_.push_back({Ref<Collider>(c), hit.point, n, dir, len});
        // After a step-up lift, the edge of a step the rounded bottom rests on also carries the
        // controller, as long as the surface behind the edge is walkable and low enough.
        const bool stepEdge = pass == Pass::Down && stepFloor_ > -Mathf::Infinity &&
                              n.y < walkable && hit.point.y <= stepFloor_ + stepOffset_ &&
                              WalkableBelow(pos, hit.point, walkable);
        if (n.y >= walkable || stepEdge) {
            flags = flags | CollisionFlags::Below;
            if (pass == Pass::Down) {
                landed = true;
                break;
            }
        } else if (n.y < -0.3f) {
            flags = flags | CollisionFlags::Above;
        } else {
            flags = flags | CollisionFlags::Sides;
        }
        // A wall or steep slope met sideways must not lift the capsule: slide along it flat.
        if (pass == Pass::Side && n.y < walkable) {
            Vector3 flat(n.x, 0.0f, n.z);
            if (flat.sqrMagnitude() > 1e-8f) n = flat.normalized();
        }
        Vector3 rest = dir * (len - advance);
        motion = rest - n * Vector3::Dot(rest, n);
        if (pass == Pass::Up && n.y < -0.3f) break;  // head against the ceiling
    }
    return pos;
}

bool CharacterController::WalkableBelow(const Vector3& centre, const Vector3& point,
                                        float walkable) const {
    // Probe just past the contact, away from the capsule's axis, from slightly above.
    Vector3 out(point.x - centre.x, 0.0f, point.z - centre.z);
    out = out.sqrMagnitude() > 1e-10f ? out.normalized() : Vector3::zero();
    const Vector3 from = point + out * 0.02f + Vector3(0.0f, 0.05f, 0.0f);
    const Vector3 to = from - Vector3(0.0f, 0.1f, 0.0f);
    Filtered<btCollisionWorld::ClosestRayResultCallback> ray(this, ToBt(from), ToBt(to));
    physics_->bullet().rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= walkable;
}

Vector3 CharacterController::Depenetrate(Vector3 pos) const {
    struct Contacts : Filtered<btCollisionWorld::ContactResultCallback> {
        using Filtered::Filtered;
        const btCollisionObject* self = nullptr;
        btVector3 push{0, 0, 0};
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() >= -1e-4f) return 0;
            const btVector3 n =
                w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            const btVector3 p = n * -cp.getDistance();
            // Keep the largest push along each axis so overlapping contacts do not add up.
            for (int k = 0; k < 3; ++k)
                if (std::fabs(p[k]) > std::fabs(push[k])) push[k] = p[k];
            return 0;
        }
    };
    btCollisionObject* obj = object_.get();
    const btTransform saved = obj->getWorldTransform();
    for (int i = 0; i < 4; ++i) {
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
        Contacts cb(this);
        cb.self = obj;
        physics_->bullet().contactTest(obj, cb);
        if (cb.push.length2() < 1e-10f) break;
        pos += FromBt(cb.push);
    }
    obj->setWorldTransform(saved);
    return pos;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled() || !physics_) return CollisionFlags::None;
    if (physics_->hasPendingChanges()) physics_->Prepare();
    if (!object_) return CollisionFlags::None;
    RefreshKnown();
    const float dt = Time::deltaTime();
    hits_.clear();
    const Vector3 start = worldCenter();
    // Standing still on the ground, gravity asks for the same short drop (or one too short to
    // sweep) every frame.
    const bool dropOnly = motion.x == 0.0f && motion.z == 0.0f && motion.y <= 0.0f;
    const bool swept = motion.magnitude() >= minMoveDistance_;
    const float drop = swept ? -motion.y : 0.0f;
    const bool resting = dropOnly && StillAtRest(start, drop, swept);
    Vector3 pos = start;
    CollisionFlags flags = CollisionFlags::None;
    bool landed = false;
    if (resting) {
        // What the drop's sweep would find again: the same ground, no movement.
        if (swept) {
            const Vector3 down(0.0f, motion.y, 0.0f);
            const float len = down.magnitude();
            const PendingHit& g = rest_.ground;
            hits_.push_back({g.collider, g.point, g.normal, down / len, len});
        }
        flags = CollisionFlags::Below;
    } else {
        pos = Depenetrate(start);
    }
    if (!resting && swept) {
        const Vector3 side(motion.x, 0.0f, motion.z);
        const float up = Mathf::Max(0.0f, motion.y);
        const float down = Mathf::Max(0.0f, -motion.y);
        if (side.sqrMagnitude() > 1e-12f) {
            const float lift = grounded_ ? stepOffset_ : 0.0f;
            const Vector3 from = pos;
            CollisionFlags f = CollisionFlags::None;
            Vector3 p = Slide(from, Vector3(0.0f, lift + up, 0.0f), Pass::Up, f, landed);
            const float lifted = Mathf::Clamp(p.y - from.y - up, 0.0f, lift);
            p = Slide(p, side, Pass::Side, f, landed);
            landed = false;
            // The floor under the feet (they hover skinWidth above it).
            stepFloor_ =
                lifted > 0.0f ? from.y - CapsuleHalfHeight() - skinWidth_ : -Mathf::Infinity;
            p = Slide(p, Vector3(0.0f, -(lifted + down), 0.0f), Pass::Down, f, landed);
            stepFloor_ = -Mathf::Infinity;
            const bool tooHigh = p.y - from.y > stepOffset_ + 1e-3f;
            if (lifted > 0.0f && (!landed || tooHigh)) {
                // The lift found no walkable ground (a ledge or a steep slope), or a step taller
                // than stepOffset that the rounded bottom rode up: move unlifted.
                f = CollisionFlags::None;
                p = Slide(from, Vector3(0.0f, up, 0.0f), Pass::Up, f, landed);
                p = Slide(p, side, Pass::Side, f, landed);
                landed = false;
                p = Slide(p, Vector3(0.0f, -down, 0.0f), Pass::Down, f, landed);
            }
            pos = p;
            flags = f;
        } else if (up > 0.0f) {
            pos = Slide(pos, Vector3(0.0f, up, 0.0f), Pass::Up, flags, landed);
        } else {
            pos = Slide(pos, Vector3(0.0f, -down, 0.0f), Pass::Down, flags, landed);
        }
    }
    // Standing on walkable ground within the skin also counts as grounded.
    if (!HasFlag(flags, CollisionFlags::Below) && motion.y <= 0.0f) {
        Sweep probe;
        const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f;
        if (Cast(pos, Vector3(0.0f, -2.0f * skinWidth_, 0.0f), probe) && probe.normal.y >= walkable)
            flags = flags | CollisionFlags::Below;
    }
    const Vector3 moved = pos - start;
    if (!resting) {
        if (dropOnly && Vector3::Identical(pos, start))
            NoteRest(pos, drop, swept, flags);
        else
            rest_.valid = false;
    }
    // Not moved at all: leave the transform (and everything under it) untouched.
    if (!Vector3::Identical(moved, Vector3::zero()))
        transform()->SetPosition(transform()->position() + moved);
    velocity_ = dt > 0.0f ? moved / dt : Vector3::zero();
    flags_ = flags;
    grounded_ = HasFlag(flags, CollisionFlags::Below);
    PlaceOwnObject();
    if (!hits_.empty()) {
        Ref<CharacterController> self(this);
        // The spare buffers keep their capacity from Move to Move; a Move made from inside a
        // callback finds them taken and uses fresh ones.
        std::vector<PendingHit> hits;
        std::vector<Ref<Behaviour>> receivers;
        const bool outermost = !delivering_;
        if (outermost) {
            hits.swap(spareHits_);
            receivers.swap(spareReceivers_);
            delivering_ = true;
        }
        hits.swap(hits_);
        for (auto& comp : gameObject()->components())
            if (Behaviour* b = comp->AsBehaviour()) receivers.emplace_back(b);
        for (const PendingHit& h : hits) {
            Collider* other = h.collider.get();
            if (!self || !other) continue;
            ControllerColliderHit info;
            info.controller = this;
            info.collider = other;
            info.rigidbody = other->attachedRigidbody();
            info.gameObject = other->gameObject();
            info.transform = other->transform();
            info.point = h.point;
            info.normal = h.normal;
            info.moveDirection = h.direction;
            info.moveLength = h.length;
            for (auto& r : receivers)
                if (Behaviour* b = r.get(); b && self && h.collider && b->isActiveAndEnabled())
                    b->OnControllerColliderHit(info);
        }
        if (outermost && self) {
            hits.clear();
            receivers.clear();
            spareHits_.swap(hits);
            spareReceivers_.swap(receivers);
            delivering_ = false;
        }
    }
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    if (!isActiveAndEnabled() || !physics_) return false;
    const float dt = Time::deltaTime();
    if (grounded_) fallSpeed_ = 0.0f;
    fallSpeed_ += physics_->gravity().y * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    return grounded_;
}

}  // namespace Engine
