/*
 * Feeds texts to EnumParser::ToEnum and checks which enumeration value comes back. One table of
 * cases runs with Garbage as the default, so a result of Garbage means the text was not
 * understood. A separate test covers numbers that no enumerator has.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/EnumParser.h"
#include "data/FoodTypeData.h"
#include "data/FoodTypeKind.h"
#include "data/SlotType.h"
#include "support/CaseName.h"

namespace {

using K = FoodType_Part1;

// Gets the name by way of FoodTypeData, whose text is kind and variant: Food_0 is cut at the
// underscore, leaving Food.
std::string KindName(K kind) {
    const std::string text = FoodTypeData::Create(kind, FoodType_Part2::_0).ToString();
    return text.substr(0, text.find('_'));
}

struct Case {
    const char* text;
    K expected;
    // GoogleTest finds this function by its name and uses it to describe the parameter in its
    // output.
    friend void PrintTo(const Case& c, std::ostream* os) {
        *os << CaseName::Text(c.text) << " reads as " << KindName(c.expected);
    }
};

class EnumParserCase : public ::testing::TestWithParam<Case> {};

TEST_P(EnumParserCase, ReadsWithDefaultGarbage) {
    EXPECT_EQ(EnumParser::ToEnum(GetParam().text, K::Garbage), GetParam().expected) << GetParam().text;
}

// Names match in any case and with spaces around them, and whole numbers select by value, so 2 is
// Food. Mixtures such as Food1 and 2x count as neither and give the default.
INSTANTIATE_TEST_SUITE_P(Cases, EnumParserCase,
                         ::testing::Values(Case{"food", K::Food}, Case{"FOOD", K::Food}, Case{"Food", K::Food},
                                           Case{"burnableplate", K::BurnablePlate}, Case{" Drink ", K::Drink},
                                           Case{"Soup", K::Garbage}, Case{"", K::Garbage}, Case{"Food1", K::Garbage},
                                           Case{"2", K::Food}, Case{"8", K::Tap}, Case{"-", K::Garbage},
                                           Case{"2x", K::Garbage}),
                         CaseName());

TEST(EnumParserTest, NumberWithoutNameStillGivesThatNumber) {
    // The default is not used here: a readable number is converted even when no slot type has it,
    // so callers may receive a value without a name.
    EXPECT_EQ(static_cast<int>(EnumParser::ToEnum("42", SlotType::None)), 42);
    EXPECT_EQ(EnumParser::ToEnum("fryer_0", SlotType::None), SlotType::Fryer_0);
}

}  // namespace
