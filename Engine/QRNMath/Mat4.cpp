/*
 * Builds, multiplies, applies and inverts 4x4 matrices for row vectors: the translation sits in
 * the fourth row, and a * b applies a first, then b. The view and projection builders are
 * left-handed and map depth to 0..1, as Direct3D expects. The builders write only the entries that
 * matter and rely on a default-constructed matrix being all zeros. The template bodies live here,
 * so just the float and double versions instantiated at the end can be linked from elsewhere.
 */
#include "QRNMath/Mat4.h"

#include <cmath>

namespace qrnmath {

namespace {

// A rotation by `a` within the plane of axes i and j, turning i towards j
// (row-vector convention); the three axis rotations differ only in the plane.
template <typename T>
Mat4<T> PlaneRotation(int i, int j, T a) {
    // With i = 0, j = 1 and a quarter turn, c is 0 and s is 1, so the point (1, 0, 0) lands on (0,
    // 1, 0).
    Mat4<T> r = Mat4<T>::Identity();
    const T c = std::cos(a), s = std::sin(a);
    r.m[i][i] = c;  r.m[i][j] = s;
    r.m[j][i] = -s; r.m[j][j] = c;
    return r;
}

}  // namespace

template <typename T>
Mat4<T> Mat4<T>::Identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = T(1);
    return r;
}

template <typename T>
Mat4<T> Mat4<T>::Translation(T x, T y, T z) {
    Mat4 r = Identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

template <typename T>
Mat4<T> Mat4<T>::Scaling(T x, T y, T z) {
    Mat4 r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    r.m[3][3] = T(1);
    return r;
}

template <typename T>
Mat4<T> Mat4<T>::RotationX(T a) {
    return PlaneRotation(1, 2, a);
}

template <typename T>
Mat4<T> Mat4<T>::RotationY(T a) {
    // The order is z towards x, not x towards z; swapping the two would reverse the sense of the
    // turn against the other axes.
    return PlaneRotation(2, 0, a);
}

template <typename T>
Mat4<T> Mat4<T>::RotationZ(T a) {
    return PlaneRotation(0, 1, a);
}

template <typename T>
Mat4<T> Mat4<T>::RotationAxis(const Vec3<T>& axis, T a) {
    // The axis may have any length but zero, which gives no direction. For the z axis the terms
    // reduce to RotationZ: m[0][1] becomes s and m[1][0] becomes -s.
    Vec3<T> n = axis.Normalized();
    T c = std::cos(a), s = std::sin(a), t = T(1) - c;
    Mat4 r = Identity();
    r.m[0][0] = t * n.x * n.x + c;
    r.m[0][1] = t * n.x * n.y + s * n.z;
    r.m[0][2] = t * n.x * n.z - s * n.y;
    r.m[1][0] = t * n.x * n.y - s * n.z;
    r.m[1][1] = t * n.y * n.y + c;
    r.m[1][2] = t * n.y * n.z + s * n.x;
    r.m[2][0] = t * n.x * n.z + s * n.y;
    r.m[2][1] = t * n.y * n.z - s * n.x;
    r.m[2][2] = t * n.z * n.z + c;
    return r;
}

template <typename T>
Mat4<T> Mat4<T>::LookAtLH(const Vec3<T>& eye, const Vec3<T>& at, const Vec3<T>& up) {
    // The eye and the target must differ, and up must not be parallel to the line of sight, or a
    // cross product of zero length leaves no usable axis.
    Vec3<T> zaxis = (at - eye).Normalized();
    Vec3<T> xaxis = up.Cross(zaxis).Normalized();
    Vec3<T> yaxis = zaxis.Cross(xaxis);
    Mat4 r = Identity();
    r.m[0][0] = xaxis.x; r.m[0][1] = yaxis.x; r.m[0][2] = zaxis.x;
    r.m[1][0] = xaxis.y; r.m[1][1] = yaxis.y; r.m[1][2] = zaxis.y;
    r.m[2][0] = xaxis.z; r.m[2][1] = yaxis.z; r.m[2][2] = zaxis.z;
    // The axes fill the columns, so the inverse of the camera's rotation is applied; these dot
    // products then move the eye itself to the origin.
    r.m[3][0] = -xaxis.Dot(eye);
    r.m[3][1] = -yaxis.Dot(eye);
    r.m[3][2] = -zaxis.Dot(eye);
    return r;
}

template <typename T>
Mat4<T> Mat4<T>::PerspectiveFovLH(T fovY, T aspect, T zn, T zf) {
    T yScale = T(1) / std::tan(fovY / T(2));
    T xScale = yScale / aspect;
    Mat4 r;
    r.m[0][0] = xScale;
    r.m[1][1] = yScale;
    // Together with m[2][3], which copies z into w, this gives depth 0 at zn and 1 at zf. With zn
    // = 1 and zf = 101 the two terms are 1.01 and -1.01: z = 1 gives 0, and z = 101 gives 101 /
    // 101 = 1. The planes must differ.
    r.m[2][2] = zf / (zf - zn);
    r.m[2][3] = T(1);
    r.m[3][2] = -zn * zf / (zf - zn);
    return r;
}

template <typename T>
Mat4<T> Mat4<T>::OrthoLH(T w, T h, T zn, T zf) {
    Mat4 r = Identity();
    r.m[0][0] = T(2) / w;
    r.m[1][1] = T(2) / h;
    // Depth is linear here and w stays 1, so TransformPoint does no division.
    r.m[2][2] = T(1) / (zf - zn);
    r.m[3][2] = zn / (zn - zf);
    return r;
}

template <typename T>
Mat4<T> Mat4<T>::OrthoOffCenterLH(T l, T rt, T b, T t, T zn, T zf) {
    Mat4 r = Identity();
    r.m[0][0] = T(2) / (rt - l);
    r.m[1][1] = T(2) / (t - b);
    r.m[2][2] = T(1) / (zf - zn);
    // Shifts the middle of the range to 0: for l = 0 and rt = 800 the scale is 0.0025 and the
    // shift -1, so x = 0 maps to -1 and x = 800 to 1. Passing b greater than t turns y upside
    // down, as screen coordinates need.
    r.m[3][0] = (l + rt) / (l - rt);
    r.m[3][1] = (t + b) / (b - t);
    r.m[3][2] = zn / (zn - zf);
    return r;
}

template <typename T>
Mat4<T> Mat4<T>::operator*(const Mat4& o) const {
    // Collected in a separate matrix, so an operand may also be the target of the assignment.
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            T sum = T(0);
            for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

template <typename T>
Vec3<T> Mat4<T>::TransformPoint(const Vec3<T>& p) const {
    T x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
    T y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
    T z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
    T w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    // The division matters only for projections. A point with w = 0 has no finite image and is
    // returned undivided.
    if (w != T(0) && w != T(1)) return {x / w, y / w, z / w};
    return {x, y, z};
}

template <typename T>
Vec3<T> Mat4<T>::TransformNormal(const Vec3<T>& n) const {
    // Leaves out the translation row and does not renormalise, so a scale changes the length.
    // Under uneven scaling the result is no longer perpendicular to the surface; that takes the
    // inverse transpose.
    return {n.x * m[0][0] + n.y * m[1][0] + n.z * m[2][0],
            n.x * m[0][1] + n.y * m[1][1] + n.z * m[2][1],
            n.x * m[0][2] + n.y * m[1][2] + n.z * m[2][2]};
}

template <typename T>
Mat4<T> Mat4<T>::Transposed() const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

template <typename T>
bool Mat4<T>::Inverse(Mat4& out) const {
    // Gauss-Jordan elimination with partial pivoting.
    T a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The left half is a copy of the matrix and the right half starts as the identity; the
            // steps that turn the left into the identity turn the right into the inverse.
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? T(1) : T(0);
        }
    for (int col = 0; col < 4; ++col) {
        // Taking the largest entry of the column limits rounding errors and copes with a zero on
        // the diagonal, as a quarter turn has.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
        // The limit is absolute, not relative to the matrix: a uniform scale of 1e-13 is
        // invertible on paper but is reported as singular. The identity is written so that out
        // holds defined values on failure too.
        if (std::abs(a[pivot][col]) < T(1e-12)) {
            out = Identity();
            return false;
        }
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
        T inv = T(1) / a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] *= inv;
        // Clears the column above the pivot as well as below it, so no back substitution is
        // needed.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            T f = a[r][col];
            if (f == T(0)) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[col][j];
        }
    }
    // Nothing reads m after the copy at the start, so out may be this same matrix.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = a[i][j + 4];
    return true;
}

template struct Mat4<float>;
template struct Mat4<double>;

}  // namespace qrnmath
