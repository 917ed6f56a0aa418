/*
 * Component-wise arithmetic on three floats, with lengths, distances and clamped blending built on
 * it. z takes part in all of these just as x and y do.
 */
#pragma once
// A 3D vector of floats; the game is 2D, z only orders and rotates.
#include <cmath>

#include "engine/core/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is taken; the way back loses z and
    // therefore has to be written as a cast.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when lengths are only compared, but the limit must be squared too: (3,
    // 4, 0) gives 25, its magnitude 5.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // The unit vector of the same direction; zero for a vector too short to have one.
    Vector3 normalized() const {
        float m = magnitude();
        // The threshold also keeps the division away from 0. (0, 3, 4) has length 5 and becomes
        // (0, 0.6, 0.8).
        return m > 1e-5f ? *this / m : zero();
    }
    // Points that share x and y but have z 0 and 5 are 5 apart.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Outside 0 to 1 the nearer end is used, so t = -2 returns a.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

}  // namespace engine
