#include "engine/util/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {

constexpr uint32_t kDefaultSeed = 12345;

struct RandomState {
    std::mutex mutex;
    std::mt19937 engine{kDefaultSeed};
};

RandomState& State() {
    static RandomState* state = new RandomState();  // never destroyed; usable from static destructors
    return *state;
}

// The mapping from raw draws to ranges is our own (not std::uniform_*_distribution), so a seed
// gives the same numbers with every standard library.
uint32_t Draw() {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    return uint32_t(s.engine());
}

}  // namespace

void Random::Seed(uint32_t seed) {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
}

uint32_t Random::Next() { return Draw(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));  // 1 .. 2^32 - 1
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t draw;
    do {
        draw = Draw();
    } while (draw >= limit);
    return int(int64_t(min) + int64_t(draw % span));
}

float Random::Value() {
    return float(double(Draw()) / 4294967295.0);  // 0 and 1 both reachable
}

float Random::Range(float min, float max) {
    float t = Value();
    float v = min + (max - min) * t;
    // Keep rounding from stepping outside the bounds.
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

}  // namespace engine
