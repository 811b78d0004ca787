#pragma once
// Data handed to OnCollisionEnter. Pointers are valid during the callback only.
#include <vector>

#include "engine/Vector3.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;            // world space, midway between the two surfaces
    Vector3 normal;           // unit, pointing from the other collider towards this one
    float separation = 0.0f;  // negative while penetrating, in world units
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other side
    Rigidbody* rigidbody = nullptr;  // the other side's body, null when static
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the other side relative to this one at the moment of impact (before the
    // solver separated them), in units per second.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace Engine
