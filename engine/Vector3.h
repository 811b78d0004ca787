/*
 * Provides the 3D value type that positions, directions and scales are computed with, almost
 * wholly inline. Two notions of equality coexist: operator== forgives small rounding differences,
 * while Identical does not and lets Transform detect real changes. Helpers that divide by a length
 * first handle vectors near zero, returning zero or the input instead of NaN. SmoothDamp and
 * ToString are defined in engine/Vector3.cpp.
 */
#pragma once
// 3D vector in the engine's left-handed space: +X right, +Y up, +Z forward.
#include <cmath>
#include <string>

#include "engine/Mathf.h"

namespace Engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    // z may be left out, so a pair such as {3, 4} makes a vector in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Index 0 is x and 1 is y; any other index gives z, without a range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Equal within a squared distance of 1e-10, so values that went through a little
    // arithmetic still compare equal.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    // Every component exactly the same: any change at all, however small, counts.
    static constexpr bool Identical(const Vector3& a, const Vector3& b) {
        // Float comparison treats 0 and -0 as the same and NaN as different from itself, so a NaN
        // component always counts as a change.
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero for vectors too short to normalise.
    Vector3 normalized() const {
        float m = magnitude();
        // Callers that need a direction must handle the zero result, which is not of unit length.
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_) { x = x_, y = y_, z = z_; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Order matters, as swapping a and b flips the sign: Cross(right, up) is forward,
        // Cross(up, right) is back.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        // t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15. Lerp clamps t first and
        // stays between the ends.
        return a + (b - a) * t;
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        // Taken per axis, so Min and Max of two points give the corners of the box around them.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The last step lands exactly on the target rather than overshooting it. With a negative
        // maxDelta the point moves away, and the zero test then avoids 0 / 0.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Comparing squares avoids a root for vectors already short enough. An infinite maxLength
        // leaves a finite v unchanged, which SmoothDamp relies on when no speed limit is given.
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = onNormal.sqrMagnitude();
        if (sq < Mathf::Epsilon) return zero();
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto
        // (2, 0, 0) is 6 / 4 = 1.5 times it, (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // Removes the part along the normal. For a normal near zero Project returns zero, so v
        // comes back whole.
        return v - Project(v, planeNormal);
    }
    static Vector3 Reflect(const Vector3& dir, const Vector3& normal) {
        // The normal must have length 1, or the result is wrong in length and direction: (1, -1,
        // 0) off (0, 1, 0) gives (1, 1, 0).
        return dir - normal * (2.0f * Dot(normal, dir));
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Keeps rounding from passing acos a value just outside -1..1, which would yield NaN.
        float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(d) * Mathf::Rad2Deg;
    }
    // Angle in degrees from `from` to `to`, signed by the rotation sense about `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float a = Angle(from, to);
        // The axis decides only the sign, so its length does not matter: right to up is 90 about
        // forward and -90 about back.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    // Component-wise critically damped spring (see Mathf::SmoothDamp).
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);

    std::string ToString() const;
};

// Lets the scalar stand on the left, as in 2.0f * v.
inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace Engine
