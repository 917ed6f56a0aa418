/*
 * Seeds the shared random generator to check two things about Shuffle: lists of one or no entry
 * draw nothing, and longer lists keep their entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/ListShuffler.h"
#include "engine/util/Random.h"

namespace {

TEST(ListShufflerTest, OneEntryListDrawsNothing) {
    engine::Random::Seed(7);
    uint32_t expected = engine::Random::Next();
    engine::Random::Seed(7);
    std::vector<int> one{5};
    std::vector<int> none;
    ListShuffler::Shuffle(one);
    ListShuffler::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{5});
    // Had Shuffle drawn once, this would return the second number after the seed.
    EXPECT_EQ(engine::Random::Next(), expected);
}

TEST(ListShufflerTest, KeepsTheEntriesAndReachesEveryOrder) {
    engine::Random::Seed(3);
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> list{1, 2, 3};
        ListShuffler::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        if (std::find(seen.begin(), seen.end(), list) == seen.end()) seen.push_back(list);
    }
    // Three entries have 3! = 6 orders.
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
