// Small fixed-size vectors used by every part of the engine and the game.
#pragma once

#include <cmath>

namespace qrnmath {

// Plain value vectors of two, three and four components that start at zero and work component by
// component. The arithmetic operators return new values, while the compound assignments of the
// three-component type change it in place. Length is built on Dot and Normalized on Length.
// Equality is the exact compare of the components, so two results that differ by rounding are not
// equal.
template <typename T>
struct Vec2 {
    T x{}, y{};
    constexpr Vec2() = default;
    constexpr Vec2(T x_, T y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(T s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

template <typename T>
struct Vec3 {
    T x{}, y{}, z{};
    constexpr Vec3() = default;
    constexpr Vec3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(T s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(T s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(T s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr T Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Right times up order matters: (1,0,0) cross (0,1,0) gives (0,0,1), and swapping the operands
    // flips the sign.
    constexpr Vec3 Cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    T Length() const { return std::sqrt(Dot(*this)); }
    // A vector of length zero comes back as it is, which avoids a division by zero; callers can't
    // count on a unit result. (3,0,4) has length 5 and gives (0.6,0,0.8).
    Vec3 Normalized() const {
        T len = Length();
        return len > T(0) ? *this / len : *this;
    }
};

template <typename T>
struct Vec4 {
    T x{}, y{}, z{}, w{};
    constexpr Vec4() = default;
    constexpr Vec4(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vec4&) const = default;
};

using Vec2f = Vec2<float>;
using Vec3f = Vec3<float>;
using Vec4f = Vec4<float>;

}  // namespace qrnmath
