#pragma once
// Values that count their changes: fields that a hit-test reads (places, sizes, anchors, the
// hit-test flag) are written anywhere, so they are kept in these small wrappers, which read as
// their value and add one to a shared change count when an assignment changes them. A cache of
// anything built from such fields holds while the count stands still.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class WatchedChanges {
public:
    // Moves on every change of a watched value (and on the other changes that call Count).
    static std::uint64_t Now() { return count; }
    // A change at an address: the places changed since the last Restart are kept, up to a few
    // hundred, for the one follower of places (the hit-test's list).
    static void Count(const void* at) {
        ++count;
        if (logged > 0 && places[logged - 1] == at) return;
        if (logged == kPlaces && !lost) Compact();
        if (logged < kPlaces) places[logged++] = at;
        else lost = true;
    }
    // A change whose place is not told.
    static void Count() {
        ++count;
        lost = true;
    }
    // The places changed since the last Restart: false when some were not kept.
    static bool Places(const void* const*& first, std::size_t& n) {
        first = places;
        n = logged;
        return !lost;
    }
    // Forgets the places; those that follow are kept from the change count as it is now.
    static void Restart() {
        logged = 0;
        lost = false;
        compactions = 0;
        restartedAt = count;
    }
    // The change count at the last Restart.
    static std::uint64_t RestartedAt() { return restartedAt; }

private:
    // A full log keeps each place once (the same few values usually change frame after frame),
    // a few times between restarts; when that leaves it more than half full, places are lost.
    static void Compact();

    static constexpr std::size_t kPlaces = 256;
    static constexpr int kCompactions = 4;
    static int compactions;
    static std::uint64_t count;  // main thread only
    static std::uint64_t restartedAt;
    static const void* places[kPlaces];
    static std::size_t logged;
    static bool lost;
};

template <class T>
class Watched {
public:
    constexpr Watched() = default;
    constexpr Watched(T v) : value(v) {}
    constexpr Watched(const Watched&) = default;
    Watched& operator=(const Watched& o) { return *this = o.value; }
    Watched& operator=(T v) {
        if (!Same(v, value)) {
            value = v;
            WatchedChanges::Count(this);
        }
        return *this;
    }

    constexpr operator T() const { return value; }
    constexpr T get() const { return value; }

    Watched& operator+=(T v) { return *this = T(value + v); }
    Watched& operator-=(T v) { return *this = T(value - v); }
    Watched& operator*=(T v) { return *this = T(value * v); }
    Watched& operator/=(T v) { return *this = T(value / v); }
    Watched& operator++() { return *this = T(value + T(1)); }
    Watched& operator--() { return *this = T(value - T(1)); }
    T operator++(int) { T old = value; ++*this; return old; }
    T operator--(int) { T old = value; --*this; return old; }

    // For the one writer that keeps the change count itself (the layout, which writes what
    // it worked out from values already counted).
    T& Unwatched() { return value; }

private:
    // Bit for bit, so that 0 and -0, or one NaN and another, count as a change.
    static bool Same(T a, T b) {
        if constexpr (std::is_same_v<T, float>) return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
        else return a == b;
    }
    T value{};
};

using WatchedFloat = Watched<float>;

// A Vector2 whose x and y count their changes.
struct WatchedVector2 {
    WatchedFloat x, y;

    constexpr WatchedVector2() = default;
    constexpr WatchedVector2(Vector2 v) : x(v.x), y(v.y) {}
    constexpr WatchedVector2(const WatchedVector2&) = default;
    WatchedVector2& operator=(const WatchedVector2& o) { return *this = Vector2(o); }
    WatchedVector2& operator=(Vector2 v) {
        x = v.x;
        y = v.y;
        return *this;
    }
    constexpr operator Vector2() const { return {x.get(), y.get()}; }
    constexpr Vector2 get() const { return *this; }

    constexpr Vector2 operator+(Vector2 o) const { return get() + o; }
    constexpr Vector2 operator-(Vector2 o) const { return get() - o; }
    constexpr Vector2 operator-() const { return -get(); }
    constexpr Vector2 operator*(float s) const { return get() * s; }
    constexpr Vector2 operator/(float s) const { return get() / s; }
    WatchedVector2& operator+=(Vector2 o) { return *this = get() + o; }
    WatchedVector2& operator-=(Vector2 o) { return *this = get() - o; }
    constexpr bool operator==(Vector2 o) const { return get() == o; }
    float magnitude() const { return get().magnitude(); }
};

// A Vector3 whose x, y and z count their changes.
struct WatchedVector3 {
    WatchedFloat x, y, z;

    constexpr WatchedVector3() = default;
    constexpr WatchedVector3(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr WatchedVector3(const WatchedVector3&) = default;
    WatchedVector3& operator=(const WatchedVector3& o) { return *this = Vector3(o); }
    WatchedVector3& operator=(Vector3 v) {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }
    constexpr operator Vector3() const { return {x.get(), y.get(), z.get()}; }
    constexpr explicit operator Vector2() const { return {x.get(), y.get()}; }
    constexpr Vector3 get() const { return *this; }

    constexpr Vector3 operator+(Vector3 o) const { return get() + o; }
    constexpr Vector3 operator-(Vector3 o) const { return get() - o; }
    constexpr Vector3 operator-() const { return -get(); }
    constexpr Vector3 operator*(float s) const { return get() * s; }
    constexpr Vector3 operator/(float s) const { return get() / s; }
    WatchedVector3& operator+=(Vector3 o) { return *this = get() + o; }
    WatchedVector3& operator-=(Vector3 o) { return *this = get() - o; }
    constexpr bool operator==(Vector3 o) const { return get() == o; }
    float magnitude() const { return get().magnitude(); }
    float sqrMagnitude() const { return get().sqrMagnitude(); }
    Vector3 normalized() const { return get().normalized(); }
};

}  // namespace engine
