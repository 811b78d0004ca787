#pragma once
// A walking capsule moved by code, not by forces. Move() sweeps the capsule through the world
// (Bullet convex sweeps), slides along what it hits, climbs steps up to stepOffset and slopes
// up to slopeLimit, and keeps skinWidth away from surfaces. The capsule stays upright whatever
// the object's rotation. It counts as a body for the contact rule, so it sets off triggers, and
// dynamic bodies bump into it; it ignores triggers and the colliders of its own hierarchy.
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/physics/Collider.h"

namespace Engine {

class CharacterController;
class GameObject;
class Rigidbody;
class Transform;

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool HasFlag(CollisionFlags set, CollisionFlags f) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(f)) != 0;
}

// Handed to OnControllerColliderHit on the controller's object, once per surface hit in a Move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point;          // world space
    Vector3 normal;         // of the surface, towards the controller
    Vector3 moveDirection;  // unit direction of the sweep that hit
    float moveLength = 0;   // length of that sweep
};

class CharacterController : public Collider {
public:
    // Full height (caps included) and radius, in local units (scaled by the object's scale).
    float height() const { return height_; }
    void SetHeight(float h);
    float radius() const { return radius_; }
    void SetRadius(float r);
    // Steepest walkable slope, degrees (45).
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) {
        slopeLimit_ = Mathf::Clamp(degrees, 0.0f, 90.0f);
        rest_.valid = false;
    }
    // Tallest step climbed without jumping, units (0.3).
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float s) {
        stepOffset_ = Mathf::Max(0.0f, s);
        rest_.valid = false;
    }
    // Gap kept between the capsule and surfaces, units (0.08).
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float s) {
        skinWidth_ = Mathf::Max(0.0001f, s);
        rest_.valid = false;
    }
    // Moves shorter than this are skipped, units (0.001).
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float d) {
        minMoveDistance_ = Mathf::Max(0.0f, d);
        rest_.valid = false;
    }

    // Moves by `motion` (world units) with collisions; a disabled controller does not move.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (units per second) along the ground for this frame's deltaTime; the
    // vertical part of speed is ignored and gravity is applied. Returns isGrounded.
    bool SimpleMove(const Vector3& speed);

    // Whether the last move ended touching walkable ground.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement of the last move divided by its deltaTime.
    Vector3 velocity() const { return velocity_; }

protected:
    bool isController() const override { return true; }
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInFrame(const Vector3& q, const Vector3& scale) const override;

private:
    enum class Pass { Up, Side, Down };
    struct Sweep {
        float fraction = 1.0f;
        Vector3 normal, point;
        const btCollisionObject* object = nullptr;
    };
    void Dimensions(float& radius, float& segment) const;
    bool Cast(const Vector3& from, const Vector3& delta, Sweep& out) const;
    Vector3 Slide(Vector3 pos, Vector3 motion, Pass pass, CollisionFlags& flags, bool& landed);
    Vector3 Depenetrate(Vector3 pos) const;
    bool WalkableBelow(const Vector3& centre, const Vector3& point, float walkable) const;
    float CapsuleHalfHeight() const;
    // Whether the object behind a broadphase entry can block the capsule.
    bool Accepts(const btBroadphaseProxy* proxy) const;
    template <class Callback>
    struct Filtered;
    // Forgets what Accepts learned once objects or the hierarchy changed.
    void RefreshKnown() const;

    // An object the capsule could touch, as Bullet placed it.
    struct Neighbour {
        const btCollisionObject* object = nullptr;
        float pose[12] = {};  // basis rows and origin
        bool operator==(const Neighbour& o) const;
    };
    // The objects Accepts takes whose bounds come within `reach` of the capsule at `centre`,
    // ordered by address.
    void Surroundings(const Vector3& centre, float reach, std::vector<Neighbour>& out) const;
    // A move straight down by `drop` (swept, or too short to sweep) from where the last such
    // move came to rest on the ground ends the same way while the controller, the physics
    // objects and everything around are the same: no sweep is needed.
    bool StillAtRest(const Vector3& centre, float drop, bool swept);
    void NoteRest(const Vector3& centre, float drop, bool swept, CollisionFlags flags);

    float height_ = 2.0f;
    float radius_ = 0.5f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0.0f;
    float stepFloor_ = -Mathf::Infinity;  // feet height before a step-up, during its down pass
    struct PendingHit {
        Ref<Collider> collider;
        Vector3 point, normal, direction;
        float length;
    };
    std::vector<PendingHit> hits_;
    // Buffers of the hit delivery, reused while no delivery is under way.
    std::vector<PendingHit> spareHits_;
    std::vector<Ref<Behaviour>> spareReceivers_;
    bool delivering_ = false;
    struct Rest {
        bool valid = false;
        bool swept = false;
        Vector3 centre;
        std::uint64_t structure = 0, layers = 0;
        PendingHit ground;  // the one surface the rest move hit
        std::vector<Neighbour> around;
    };
    Rest rest_;
    std::vector<Neighbour> aroundNow_;  // scratch of StillAtRest
    // Whether the objects the queries met belong to this controller's own hierarchy, by
    // address: its own limbs are met on every move, and are skipped without reading the
    // components behind them. Learnt under these epochs.
    struct Known {
        const btCollisionObject* object;
        bool own;
    };
    mutable std::vector<Known> known_;
    mutable std::uint64_t knownHierarchy_ = ~0ull, knownStructure_ = ~0ull;
};

}  // namespace Engine
