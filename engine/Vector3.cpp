/*
 * Holds the vector code kept out of the headers: the spring step behind SmoothDamp and the
 * two-decimal text form of both vector types.
 */
#include "engine/Vector3.h"

#include <cstdio>

#include "engine/Vector2.h"

namespace Engine {

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
    // The floor keeps omega finite, at most 20000.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 goal = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 out = goal + (change + temp) * e;
    // Never overshoot the original target.
    if (Dot(target - current, out - target) > 0.0f) {
        out = target;
        // Clearing the velocity lets the next call start at rest.
        velocity = zero();
    }
    return out;
}

std::string Vector3::ToString() const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

std::string Vector2::ToString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
    return buf;
}

}  // namespace Engine
