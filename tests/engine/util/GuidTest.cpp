/*
 * Checks that generated ids are lower-case version 4 text, do not repeat, and do not depend on the
 * seed of the shared Random. The shape is judged by a helper that is first tried on fixed good and
 * bad texts, so that its verdict on generated ids means something.
 */
#include "engine/util/Guid.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/util/Random.h"

namespace engine {
namespace {

// xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx with lower-case hex digits and V one of 8 9 a b.
bool HasVersion4Shape(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t k = 0; k < id.size(); ++k) {
        char c = id[k];
        bool dash = k == 8 || k == 13 || k == 18 || k == 23;
        // One comparison rejects both a missing dash and a dash in the wrong place.
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

TEST(GuidTest, LowerCaseVersion4Text) {
    EXPECT_TRUE(HasVersion4Shape("123e4567-e89b-42d3-a456-426614174000"));
    // Each rejected text differs from the good one in a single respect: upper case, version digit
    // 1, then variant digit c.
    EXPECT_FALSE(HasVersion4Shape("123E4567-e89b-42d3-a456-426614174000"));
    EXPECT_FALSE(HasVersion4Shape("123e4567-e89b-12d3-a456-426614174000"));
    EXPECT_FALSE(HasVersion4Shape("123e4567-e89b-42d3-c456-426614174000"));
    for (int i = 0; i < 1000; ++i) {
        std::string id = Guid::NewGuidText();
        ASSERT_TRUE(HasVersion4Shape(id)) << id;
    }
}

TEST(GuidTest, EveryIdIsNew) {
    std::set<std::string> seen;
    // insert reports false in second when the id was already there.
    for (int i = 0; i < 20000; ++i) ASSERT_TRUE(seen.insert(Guid::NewGuidText()).second);
}

TEST(GuidTest, SeedingTheSharedRandomDoesNotRepeatIds) {
    Random::Seed(1);
    std::string a = Guid::NewGuidText();
    // The same seed again: ids drawn from the shared Random would now be equal.
    Random::Seed(1);
    std::string b = Guid::NewGuidText();
    EXPECT_NE(a, b);
}

TEST(GuidTest, AllRandomBitsVary) {
    // Over many ids every hex position except the fixed version digit takes several values.
    std::vector<std::set<char>> seen(36);
    // With 2000 ids, the chance that a free position misses one of its 16 digits is negligible, so
    // the exact counts below do not make the test flaky.
    for (int i = 0; i < 2000; ++i) {
        std::string id = Guid::NewGuidText();
        for (size_t k = 0; k < id.size(); ++k) seen[k].insert(id[k]);
    }
    for (size_t k = 0; k < 36; ++k) {
        if (k == 8 || k == 13 || k == 18 || k == 23) {
            EXPECT_EQ(seen[k], std::set<char>{'-'});
        } else if (k == 14) {
            EXPECT_EQ(seen[k], std::set<char>{'4'});
        } else if (k == 19) {
            // Two bits of this digit are fixed by the variant and two are random, which leaves
            // four values.
            EXPECT_EQ(seen[k], (std::set<char>{'8', '9', 'a', 'b'}));
        } else {
            EXPECT_EQ(seen[k].size(), 16u) << "position " << k;
        }
    }
}

}  // namespace
}  // namespace engine
