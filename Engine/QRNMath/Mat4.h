// 4x4 matrix in the row-vector convention: a point p is transformed as
// p * M, so translation sits in the last row (m[3][0..2]) and a product
// A * B applies A first, then B. OpenGL's column-major upload of such a
// matrix is its memory as it stands.
#pragma once

#include "QRNMath/Vec3.h"

namespace qrnmath {

template <typename T>
struct Mat4 {
    T m[4][4]{};

    static Mat4 Identity();
    static Mat4 Translation(T x, T y, T z);
    static Mat4 Translation(const Vec3<T>& v) { return Translation(v.x, v.y, v.z); }
    static Mat4 Scaling(T x, T y, T z);
    static Mat4 RotationX(T radians);
    static Mat4 RotationY(T radians);
    static Mat4 RotationZ(T radians);
    static Mat4 RotationAxis(const Vec3<T>& axis, T radians);
    // Left-handed camera and projections, as the interface and scene cameras use.
    static Mat4 LookAtLH(const Vec3<T>& eye, const Vec3<T>& at, const Vec3<T>& up);
    static Mat4 PerspectiveFovLH(T fovY, T aspect, T zNear, T zFar);
    static Mat4 OrthoLH(T width, T height, T zNear, T zFar);
    static Mat4 OrthoOffCenterLH(T left, T right, T bottom, T top, T zNear, T zFar);

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4&) const = default;

    Vec3<T> TransformPoint(const Vec3<T>& p) const;   // w = 1, divided by the result's w
    Vec3<T> TransformNormal(const Vec3<T>& n) const;  // w = 0
    Vec3<T> GetTranslation() const { return {m[3][0], m[3][1], m[3][2]}; }
    void SetTranslation(const Vec3<T>& v) { m[3][0] = v.x; m[3][1] = v.y; m[3][2] = v.z; }
    Mat4 Transposed() const;
    // False (and the identity) when the matrix is singular.
    bool Inverse(Mat4& out) const;
    const T* Data() const { return &m[0][0]; }
};

using Mat4f = Mat4<float>;

extern template struct Mat4<float>;
extern template struct Mat4<double>;

}  // namespace qrnmath
