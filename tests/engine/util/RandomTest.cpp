/*
 * Checks the engine's random numbers for repeatability, bounds and spread. The calls are static
 * and share one generator, so a draw in one place shifts what follows, and tests whose result
 * hangs on the drawn values seed it first. A fixed seed also makes the statistical checks give the
 * same answer on each run.
 */
#include "engine/util/Random.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <vector>

namespace engine {
namespace {

std::vector<uint32_t> Draws(int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Next());
    return out;
}

TEST(RandomTest, SeedRepeatsTheSequence) {
    Random::Seed(42);
    std::vector<uint32_t> first = Draws(100);
    std::vector<int> firstInts;
    for (int i = 0; i < 100; ++i) firstInts.push_back(Random::Range(0, 1000));
    float firstFloat = Random::Range(-1.0f, 1.0f);

    // The second pass has to ask in the same order as the first: 100 raw draws, 100 ints, one
    // float. A different order would compare values from different points of the sequence.
    Random::Seed(42);
    EXPECT_EQ(Draws(100), first);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 1000), firstInts[size_t(i)]);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), firstFloat);

    Random::Seed(43);
    EXPECT_NE(Draws(100), first);
}

TEST(RandomTest, SeedGivesTheStandardMersenneTwister) {
    Random::Seed(5489);  // std::mt19937's default seed: its 10000th draw is fixed by the standard
    uint32_t last = 0;
    for (int i = 0; i < 10000; ++i) last = Random::Next();
    EXPECT_EQ(last, 4123659995u);
}

struct IntRange {
    int min, max;
    friend void PrintTo(const IntRange& c, std::ostream* os) { *os << "from " << c.min << " to " << c.max; }
};

class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRange, StaysInMinInclusiveMaxExclusive) {
    IntRange r = GetParam();
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(r.min, r.max);
        ASSERT_GE(v, r.min);
        ASSERT_LT(v, r.max);
        seen.insert(v);
    }
    // The width is taken in 64 bits because INT_MAX - INT_MIN does not fit an int. For {-10, -3}
    // it is 7, and the values seen must run from -10 to -4.
    if (int64_t(r.max) - r.min <= 10) {  // small ranges: every value shows up, both ends included
        EXPECT_EQ(int64_t(seen.size()), int64_t(r.max) - r.min);
        EXPECT_EQ(*seen.begin(), r.min);
        EXPECT_EQ(*seen.rbegin(), r.max - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange, ::testing::Values(
    IntRange{0, 1}, IntRange{0, 2}, IntRange{0, 10}, IntRange{-5, 5}, IntRange{-10, -3},
    IntRange{INT_MIN, INT_MAX}, IntRange{INT_MAX - 3, INT_MAX}, IntRange{0, 1'000'000'007}),
    CaseName());

// A range with max at or below min has nothing to draw from, so min comes back, even for the
// widest reversed pair.
TEST(RandomTest, EmptyIntRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FloatRangeIsInclusive) {
    Random::Seed(11);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
    // Reversed float bounds are accepted, unlike reversed int bounds, which collapse to min: the
    // result still lies between the two.
    float reversed = Random::Range(3.0f, 2.0f);
    EXPECT_GE(reversed, 2.0f);
    EXPECT_LE(reversed, 3.0f);
}

TEST(RandomTest, ValueCoversTheUnitInterval) {
    Random::Seed(3);
    // Starting from the opposite ends lets the first draw replace both.
    float lo = 1.0f, hi = 0.0f;
    double sum = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        float v = Random::Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // The mean of 100000 even draws strays by about 0.0009, so 0.01 leaves wide room and still
    // catches a skewed generator.
    EXPECT_NEAR(sum / n, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
