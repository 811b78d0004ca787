/*
 * Provides a small value type for 2D arithmetic that mirrors Vector3 and converts implicitly to
 * and from it. Operators return new values, and the compound forms are built on them. Lengths,
 * angles and clamping rest on sqrMagnitude and Dot, with guards where a short vector would cause a
 * division by zero.
 */
#pragma once
// 2D vector: screen, touch and canvas positions (origin bottom-left) and UV coordinates.
#include <cmath>
#include <string>

#include "engine/Vector3.h"

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Dropping z, as when a world or screen point is used in the plane.
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    // Going through Vector2 and back loses z: (1, 2, 3) returns as (1, 2, 0).
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // Index 0 is x; any other index gives y, without a range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Multiplies per component; use Dot for the scalar product.
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // Tolerant: points less than about 1e-5 apart are equal. Equality therefore does not chain: a
    // == b and b == c do not imply a == c.
    bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less give zero, so callers must not assume a unit result.
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_) { x = x_, y = y_; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return a + (b - a) * t;
    }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself makes arrival exact. The zero test matters when maxDelta is
        // negative, where it prevents 0 / 0. From (0, 0) towards (3, 4) with maxDelta 2, the
        // result is (1.2, 1.6).
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // The root is taken only when shortening is needed: (3, 4) limited to 1 becomes (0.6,
        // 0.8).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1,
        // 2).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Unsigned angle in degrees.
    static float Angle(const Vector2& from, const Vector2& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Counter-clockwise positive.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        float a = Angle(from, to);
        // The sign comes from the 2D cross product: from (1, 0), the angle to (0, 1) is 90 and to
        // (0, -1) is -90. Exactly opposite vectors with a cross product of 0 give +180.
        return (from.x * to.y - from.y * to.x) < 0.0f ? -a : a;
    }

    // Defined in engine/Vector3.cpp, beside the Vector3 version.
    std::string ToString() const;
};

inline constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace Engine
