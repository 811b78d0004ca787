/*
 * Holds sixteen floats that start out as the identity and offers factories, products and point or
 * direction transforms over them. Translate, Rotate and Scale all go through TRS with neutral
 * values for the other parts, so its conventions hold for them too.
 */
#pragma once
// 4x4 transform matrix, column-major (m[column][row]) as the renderer uploads it.
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine {

struct Matrix4x4 {
    // Each inner brace is a column. Factories such as Ortho rely on this default and set only the
    // entries that differ.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4x4 Translate(const Vector3& t) {
        return TRS(t, Quaternion::identity(), Vector3::one());
    }
    static Matrix4x4 Rotate(const Quaternion& r) { return TRS(Vector3::zero(), r, Vector3::one()); }
    static Matrix4x4 Scale(const Vector3& s) {
        return TRS(Vector3::zero(), Quaternion::identity(), s);
    }
    // Left-handed perspective projection to GL clip space (depth -1..1); fov in degrees.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    // Takes the row first, the reverse of the storage order: (0, 3) reads m[3][0], the X
    // translation.
    float operator()(int row, int col) const { return m[col][row]; }
    float& operator()(int row, int col) { return m[col][row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    // Points into this matrix, so it is valid only as long as the matrix lives.
    const float* data() const { return &m[0][0]; }
};

}  // namespace Engine
