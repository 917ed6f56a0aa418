#pragma once
// The shape every shipped list of 40 levels keeps: each level has customers, arriving in turn
// and each ordering something, a first-star goal, star ratios above one and rising; from one level
// to the next the goal never falls and the customers grow by at most one; the last level has
// more customers than the first and more than five times its goal. Fatal failures end the check
// (call it under ASSERT_NO_FATAL_FAILURE before indexing the levels' customers).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/LevelInfo.h"

inline void ExpectTheLevelsGrow(const std::vector<std::shared_ptr<LevelInfo>>& levels, const std::string& where) {
    ASSERT_EQ(levels.size(), 40u) << where;
    for (size_t i = 0; i < levels.size(); ++i) {
        ASSERT_TRUE(levels[i]) << where;
        const LevelInfo& level = *levels[i];
        const int number = static_cast<int>(i) + 1;
        ASSERT_FALSE(level.CustomerDatas.empty()) << where << " level " << number;
        EXPECT_GT(level.goalPrice, 0) << where << " level " << number;
        if (i > 0) {
            EXPECT_GE(level.goalPrice, levels[i - 1]->goalPrice) << where << " level " << number;
            EXPECT_GE(level.CustomerDatas.size(), levels[i - 1]->CustomerDatas.size()) << where << " level " << number;
            EXPECT_LE(level.CustomerDatas.size(), levels[i - 1]->CustomerDatas.size() + 1) << where << " level " << number;
        }
        float previous = -1.0f;
        for (const CustomerData& customer : level.CustomerDatas) {
            EXPECT_GT(customer.CustomerCreationTime, previous) << where << " level " << number;
            previous = customer.CustomerCreationTime;
            ASSERT_FALSE(customer.AcceptedItems.empty()) << where << " level " << number;
        }
        EXPECT_GT(level.thirdStarRatio, level.secondStarRatio) << where << " level " << number;
        EXPECT_GT(level.secondStarRatio, 1.0f) << where << " level " << number;
    }
    EXPECT_LT(levels[0]->CustomerDatas.size(), levels[39]->CustomerDatas.size()) << where;
    EXPECT_LT(levels[0]->goalPrice * 5, levels[39]->goalPrice) << where;
}
