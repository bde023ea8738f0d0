#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float matrix acting on column vectors (p' = M · p). Storage is column-major: m[column * 4 + row],
// so the translation of a TRS matrix sits in m[12], m[13], m[14]. TRS applies scale, then rotation,
// then translation.
struct Matrix4x4 {
    float m[16] = {};

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, const Vector4& v);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    bool operator==(const Matrix4x4& o) const;

    // Full projective transform: divides by the resulting w (unless it is 0).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform, ignoring the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    float determinant() const;
    // A singular matrix has no inverse; it gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const { return *this == identity(); }
};

}  // namespace engine
