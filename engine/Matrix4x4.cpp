/*
 * Builds transform and projection matrices, combines them and applies them to points and
 * directions. Vectors are treated as columns, so in A * B the right-hand matrix acts first. TRS
 * writes the storage directly as m[column][row], while the projections and products go through
 * operator()(row, column).
 */
#include "engine/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

// Equals translate * rotate * scale: each of the first three columns is a rotated axis times its
// scale. The formula expects a unit quaternion. For 90 degrees about Z, z and w are about 0.7071,
// so c0 is (0, 1, 0) and the X axis turns onto Y.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4x4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float c0[3] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    float c1[3] = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    float c2[3] = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    for (int i = 0; i < 3; ++i) {
        r.m[0][i] = c0[i] * s.x;
        r.m[1][i] = c1[i] * s.y;
        r.m[2][i] = c2[i] * s.z;
    }
    r.m[0][3] = r.m[1][3] = r.m[2][3] = 0;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
    Matrix4x4 r;
    // Clears the default identity. A 1 left at (3, 3) would make clip w equal z + 1 instead of z.
    std::memset(r.m, 0, sizeof r.m);
    float t = 1.0f / std::tan(fovY * 0.5f * 3.14159265f / 180.0f);
    // Camera looks down +Z in view space (left-handed); clip w = z.
    r(0, 0) = t / aspect;
    r(1, 1) = t;
    // Depth maps near to -1 and far to 1 after the divide. With n = 1 and f = 3 the terms are 2
    // and -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3. n and f must differ.
    r(2, 2) = (f + n) / (f - n);
    r(2, 3) = -2.0f * f * n / (f - n);
    r(3, 2) = 1.0f;
    return r;
}

// Keeps the identity's last row, so w stays 1. With l = 0 and rt = 800, x = 0 maps to -1, 400 to 0
// and 800 to 1. Opposite bounds must differ.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    r(0, 0) = 2 / (rt - l);
    r(1, 1) = 2 / (t - b);
    r(2, 2) = 2 / (f - n);
    r(0, 3) = -(rt + l) / (rt - l);
    r(1, 3) = -(t + b) / (t - b);
    r(2, 3) = -(f + n) / (f - n);
    return r;
}

// The product is gathered in a separate matrix, so assigning the result back to an operand works.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
            r(row, c) = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    float x = (*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3);
    float y = (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3);
    float z = (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3);
    float w = (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3);
    // Affine matrices give w = 1 and need no divide. For w = 0 the undivided coordinates are
    // returned.
    if (w != 0 && w != 1) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Ignores the last row, which gives the same result as MultiplyPoint for affine matrices but not
// for a perspective one.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {(*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3),
            (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3),
            (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3)};
}

// Leaves out the translation column, as suits directions. Scale still applies, so a unit vector
// may come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {(*this)(0, 0) * v.x + (*this)(0, 1) * v.y + (*this)(0, 2) * v.z,
            (*this)(1, 0) * v.x + (*this)(1, 1) * v.y + (*this)(1, 2) * v.z,
            (*this)(2, 0) * v.x + (*this)(2, 1) * v.y + (*this)(2, 2) * v.z};
}

// glm also stores columns first, so the 16 floats are copied both ways without transposing. A
// singular matrix, such as one with a zero scale axis, has no usable inverse.
Matrix4x4 Matrix4x4::inverse() const {
    glm::mat4 g = glm::make_mat4(&m[0][0]);
    glm::mat4 inv = glm::inverse(g);
    Matrix4x4 r;
    std::memcpy(r.m, glm::value_ptr(inv), sizeof r.m);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

}  // namespace Engine
