#pragma once
// The shared random generator; seedable so tests and bots repeat.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max], both inclusive.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    // Raw 32-bit draw, for shuffles.
    static uint32_t Next();
};

}  // namespace engine
