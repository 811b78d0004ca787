#pragma once
// Conversions between the engine's maths and Bullet's. Both use the same component order and
// the Hamilton product, so values map one to one; handedness only changes how a positive angle
// looks on screen, not the arithmetic.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine::PhysicsMath {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace Engine::PhysicsMath
