#pragma once
// Base of the box, sphere and capsule colliders. A collider joins the nearest Rigidbody on its
// object or its parents (becoming part of that body's shape), or, without one, is static. A
// trigger reports overlaps instead of colliding; it has its own Bullet object that follows its
// transform (or its body). The object's layer, tag and lossy scale apply.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

class btCollisionObject;
class btCollisionShape;
struct btBroadphaseProxy;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's local space (scaled with the object).
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);

    // The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Nearest point of the collider to `point` (world space); the point itself when inside.
    Vector3 ClosestPoint(const Vector3& point) const;
    // World pose of the shape's frame: the object's pose moved by the scaled center.
    Vector3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

    // Bullet's object for a static collider, trigger or controller (null for body parts).
    btCollisionObject* bulletObject() const { return object_.get(); }

protected:
    virtual bool isController() const { return false; }
    // Shape for the given absolute lossy scale, in the shape's own frame (center at origin).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    // Nearest point to q in the shape's frame (scaled units); q itself when inside.
    virtual Vector3 ClosestPointInFrame(const Vector3& q, const Vector3& scale) const = 0;
    // Shape dimensions changed.
    void Changed();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    Vector3 AbsScale() const;
    void BuildOwnObject();
    // Moves the own object to the transform's pose; false when it was already there. Without
    // `bounds` the broadphase keeps the old bounds until Bullet refreshes them (it does for
    // every awake object as a step begins).
    bool PlaceOwnObject(bool bounds = true);

    bool isTrigger_ = false;
    Vector3 center_;
    PhysicsWorld* physics_ = nullptr;
    Rigidbody* body_ = nullptr;  // attached body while registered
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object: static colliders and triggers
    int index_ = -1;                             // in PhysicsWorld::colliders_
    int childIndex_ = 0;                         // part index within its body's shape
    bool shapeDirty_ = true;
    bool attachPending_ = false;
    // Transform values the own object was last placed from.
    Vector3 lastPos_, lastScale_;
    Quaternion lastRot_;
    bool placed_ = false;
    bool movedSinceStep_ = false;  // placed somewhere new since the last step began
    int builtLayer_ = 0;
};

}  // namespace Engine
