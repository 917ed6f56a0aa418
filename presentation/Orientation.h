#pragma once
// An orientation given by Euler angles in degrees, each kept in [0, 360). Built from any
// angles, it forgets whole turns: Euler(0, 0, 370) is Euler(0, 0, 10).
#include <cmath>

#include "engine/core/Vector3.h"

struct Orientation {
    engine::Vector3 eulerAngles;

    static Orientation Euler(engine::Vector3 degrees) {
        return Orientation{{Wrap(degrees.x), Wrap(degrees.y), Wrap(degrees.z)}};
    }
    static Orientation Euler(float x, float y, float z) { return Euler(engine::Vector3(x, y, z)); }
    static Orientation identity() { return Orientation{}; }
    bool operator==(const Orientation&) const = default;

    static float Wrap(float degrees) {
        float wrapped = std::fmod(degrees, 360.0f);
        if (wrapped < 0.0f) wrapped += 360.0f;
        if (wrapped >= 360.0f) wrapped -= 360.0f;
        return wrapped;
    }
};
