#include <gtest/gtest.h>

#include "data/EnumParser.h"
#include "data/FoodTypeKind.h"
#include "data/SlotType.h"

namespace {

using K = FoodType_Part1;

struct Case {
    const char* text;
    K expected;
};

class EnumParserCase : public ::testing::TestWithParam<Case> {};

TEST_P(EnumParserCase, ReadsWithDefaultGarbage) {
    EXPECT_EQ(EnumParser::ToEnum(GetParam().text, K::Garbage), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, EnumParserCase,
                         ::testing::Values(Case{"food", K::Food}, Case{"FOOD", K::Food}, Case{"Food", K::Food},
                                           Case{"burnableplate", K::BurnablePlate}, Case{" Drink ", K::Drink},
                                           Case{"Soup", K::Garbage}, Case{"", K::Garbage}, Case{"Food1", K::Garbage},
                                           Case{"2", K::Food}, Case{"8", K::Tap}, Case{"-", K::Garbage},
                                           Case{"2x", K::Garbage}));

TEST(EnumParserTest, NumberWithoutNameStillGivesThatNumber) {
    EXPECT_EQ(static_cast<int>(EnumParser::ToEnum("42", SlotType::None)), 42);
    EXPECT_EQ(EnumParser::ToEnum("fryer_0", SlotType::None), SlotType::Fryer_0);
}

}  // namespace
