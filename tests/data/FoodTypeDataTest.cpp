/*
 * Covers FoodTypeData, a pair of kind and variant, in its text form, its parsing and its use as a
 * map key. Parsing takes a fallback kind for texts whose first part is unknown, and the case table
 * shows when that fallback applies. The last test fixes names and numbers of the other
 * enumerations, because content tables refer to values by number.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <unordered_map>

#include "data/FoodTypeData.h"
#include "data/InteriorItemType.h"
#include "data/MoneyType.h"
#include "data/SlotType.h"
#include "support/CaseName.h"

namespace {

using K = FoodType_Part1;
using V = FoodType_Part2;

TEST(FoodTypeDataTest, ZeroValueIsPlate0) {
    FoodTypeData zero;
    EXPECT_EQ(zero.ToString(), "Plate_0");
    // Plate is both a readable kind and the zero value, so trying several fallbacks proves that
    // the text itself was read.
    for (K fallback : {K::Plate, K::Garbage, K::Tap}) EXPECT_EQ(FoodTypeData::Parse("Plate_0", fallback), zero);
}

TEST(FoodTypeDataTest, ToStringJoinsKindAndVariant) {
    EXPECT_EQ(FoodTypeData::Create(K::Food, V::_3).ToString(), "Food_3");
    EXPECT_EQ(FoodTypeData::Create(K::BurnablePlate, V::_9).ToString(), "BurnablePlate_9");
    EXPECT_EQ(FoodTypeData::Create(K::ReadyToServe, V::_0).ToString(), "ReadyToServe_0");
}

struct ParseCase {
    const char* text;
    K fallback;
    FoodTypeData expected;
    // Picked up by GoogleTest to describe a case; the fallback is shown as a full type with
    // variant 0.
    friend void PrintTo(const ParseCase& c, std::ostream* os) {
        *os << CaseName::Text(c.text) << " or else " << FoodTypeData::Create(c.fallback, V::_0).ToString()
            << " reads as " << c.expected.ToString();
    }
};

class FoodTypeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FoodTypeParse, ReadsKindAndVariant) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(FoodTypeData::Parse(c.text, c.fallback), c.expected) << c.text;
}

// The text is split at underscores and the two parts are judged separately. An unknown kind takes
// the fallback but keeps its variant, so Fryer_1 becomes Garbage_1. A missing or unreadable
// variant becomes 0, as with Food_x, and anything after the second part is ignored, so Drink_2_7
// is Drink_2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoodTypeParse,
    ::testing::Values(ParseCase{"Food_3", K::Garbage, {K::Food, V::_3}},
                      ParseCase{"food_3", K::Garbage, {K::Food, V::_3}},
                      ParseCase{"Plate", K::Garbage, {K::Plate, V::_0}},
                      ParseCase{"Fryer_1", K::Garbage, {K::Garbage, V::_1}},
                      ParseCase{"Cooker_1", K::Garbage, {K::Garbage, V::_1}},
                      ParseCase{"Food_x", K::Garbage, {K::Food, V::_0}},
                      ParseCase{"", K::Drink, {K::Drink, V::_0}},
                      ParseCase{"Drink_2_7", K::Garbage, {K::Drink, V::_2}},
                      ParseCase{"TipAmount_4", K::Garbage, {K::Garbage, V::_4}}),
    CaseName());

TEST(FoodTypeDataTest, VariantsAreDistinctKeys) {
    FoodTypeData a{K::Food, V::_1};
    FoodTypeData b{K::Food, V::_2};
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.Equals(b));
    // Needs hashing and equality to agree: the two variants stay separate entries, and a key built
    // anew through Create finds the existing one.
    std::unordered_map<FoodTypeData, int> map{{a, 1}, {b, 2}};
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(FoodTypeData::Create(K::Food, V::_2)), 2);
}

TEST(FoodTypeDataTest, EnumerationTextsAreTheirNames) {
    EXPECT_EQ(ToString(SlotType::Fryer_0), "Fryer_0");
    // Inserting an enumerator earlier in the list would shift these numbers and change the meaning
    // of existing tables.
    EXPECT_EQ(static_cast<int>(SlotType::Fryer_0), 20);
    EXPECT_EQ(static_cast<int>(SlotType::PlateSlot_0), 16);
    EXPECT_EQ(ToString(SlotType::None), "None");
    EXPECT_EQ(ToString(SlotType::TapBoard_0), "TapBoard_0");
    EXPECT_EQ(ToString(InteriorItemType::TipAmount_4), "TipAmount_4");
    EXPECT_EQ(static_cast<int>(InteriorItemType::TipAmount_4), 15);
    EXPECT_EQ(ToString(InteriorItemType::None), "None");
    EXPECT_EQ(ToString(MoneyType::Diamond), "Diamond");
    // Every name table lists each value once under its own number.
    for (const auto& [value, name] : EnumNames<SlotType>::entries)
        EXPECT_EQ(ToString(value), std::string(name));
    // Must be raised together with the table whenever a slot type is added.
    EXPECT_EQ(EnumNames<SlotType>::entries.size(), 22u);
}

}  // namespace
