#pragma once
// What a ray query reports, and how queries treat trigger colliders.
#include "engine/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;          // world space
    Vector3 normal;         // surface normal at the point, unit length
    float distance = 0.0f;  // from the ray origin, in world units
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, or null for static ones
    Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace Engine
