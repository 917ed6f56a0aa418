// The conversions of section value texts.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "services/BaseConfig.h"

namespace {

// Checks how section texts become bools, whole numbers and decimals, then how a config object
// reads its switch. Each conversion has a table of cases holding a name, a text and the expected
// value, and one parameterised test that runs over it. The tables share one rule: white space
// around the text is ignored, the rest must fit as a whole, and anything else gives false or zero
// instead of an error.
struct BoolCase {
    // Used as the test's name suffix, so it is kept to letters and digits.
    const char* name;
    const char* text;
    bool value;
    friend void PrintTo(const BoolCase& c, std::ostream* os) { *os << c.name; }
};

class ConvertBoolTest : public ::testing::TestWithParam<BoolCase> {};

// Only the word itself counts, so the other common spellings of yes in the table, 1 and yes, are
// false.
TEST_P(ConvertBoolTest, TrueOnlyForTrueInAnyCase) { EXPECT_EQ(BaseConfig::ConvertBool(GetParam().text), GetParam().value); }

// Trimming works on the ends only: tabs and line breaks there are dropped, while a space inside
// the word spoils it. TrueWithMore shows that a matching beginning is not enough.
INSTANTIATE_TEST_SUITE_P(Texts, ConvertBoolTest,
                         ::testing::Values(BoolCase{"Lower", "true", true}, BoolCase{"Capital", "True", true},
                                           BoolCase{"Upper", "TRUE", true}, BoolCase{"Mixed", "tRuE", true},
                                           BoolCase{"WhiteSpaceAround", "  True\t\n", true},
                                           BoolCase{"False", "False", false}, BoolCase{"UpperFalse", "FALSE", false},
                                           BoolCase{"Empty", "", false}, BoolCase{"One", "1", false},
                                           BoolCase{"Yes", "yes", false}, BoolCase{"TrueWithMore", "truely", false},
                                           BoolCase{"SpaceInside", "tr ue", false}),
                         [](const ::testing::TestParamInfo<BoolCase>& info) { return info.param.name; });

struct IntCase {
    const char* name;
    const char* text;
    int value;
    friend void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }
};

class ConvertIntTest : public ::testing::TestWithParam<IntCase> {};

// A zero result does not tell a caller whether the text was 0 or could not be read.
TEST_P(ConvertIntTest, TheWholeNumberOrZero) { EXPECT_EQ(BaseConfig::ConvertInt(GetParam().text), GetParam().value); }

// Out of range gives 0, neither wrapped nor clamped: 2147483647 is kept, and 2147483648, one more,
// becomes 0. The smallest value is written as a subtraction because 2147483648 does not fit an int
// and the minus sign is applied only afterwards. Digits followed by letters give 0 too, not the
// leading 12.
INSTANTIATE_TEST_SUITE_P(Texts, ConvertIntTest,
                         ::testing::Values(IntCase{"Plain", "42", 42}, IntCase{"Negative", "-1", -1},
                                           IntCase{"Plus", "+7", 7}, IntCase{"WhiteSpaceAround", " 60 ", 60},
                                           IntCase{"LeadingZeros", "007", 7}, IntCase{"Largest", "2147483647", 2147483647},
                                           IntCase{"Smallest", "-2147483648", -2147483647 - 1},
                                           IntCase{"TooLarge", "2147483648", 0}, IntCase{"Huge", "99999999999999999999", 0},
                                           IntCase{"Letters", "abc", 0}, IntCase{"Decimal", "1.5", 0},
                                           IntCase{"Empty", "", 0}, IntCase{"SignOnly", "-", 0},
                                           IntCase{"TrailingLetters", "12ab", 0}, IntCase{"SpaceInside", "1 2", 0}),
                         [](const ::testing::TestParamInfo<IntCase>& info) { return info.param.name; });

struct DecimalCase {
    const char* name;
    const char* text;
    double value;
    // Keeps failure messages to the case name, which GoogleTest picks up through this function.
    friend void PrintTo(const DecimalCase& c, std::ostream* os) { *os << c.name; }
};

class ConvertDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ConvertDecimalTest, TheDecimalNumberOrZero) {
    // Compares within a few units in the last place, so the parser need not hit the literal's
    // exact bits.
    EXPECT_DOUBLE_EQ(BaseConfig::ConvertDecimal(GetParam().text), GetParam().value);
}

// Digits may be missing on one side of the point but not on both: .5 and 3. are read, a lone point
// is 0. Exponents are not understood, so 1e5 gives 0, not 100000 and not the leading 1.
INSTANTIATE_TEST_SUITE_P(Texts, ConvertDecimalTest,
                         ::testing::Values(DecimalCase{"Whole", "12", 12.0}, DecimalCase{"Fraction", "0.25", 0.25},
                                           DecimalCase{"Negative", "-0.5", -0.5}, DecimalCase{"Plus", "+1.5", 1.5},
                                           DecimalCase{"NoWholePart", ".5", 0.5}, DecimalCase{"NoFraction", "3.", 3.0},
                                           DecimalCase{"WhiteSpaceAround", " 2.5 ", 2.5},
                                           DecimalCase{"Letters", "abc", 0.0}, DecimalCase{"PointOnly", ".", 0.0},
                                           DecimalCase{"Exponent", "1e5", 0.0}, DecimalCase{"TwoPoints", "1.2.3", 0.0},
                                           DecimalCase{"Empty", "", 0.0}),
                         [](const ::testing::TestParamInfo<DecimalCase>& info) { return info.param.name; });

TEST(BaseConfigTest, TheBaseReadsOnlyItsSwitchAndCopiesKeepIt) {
    BaseConfig config;
    // A config that has read nothing is off.
    EXPECT_FALSE(config.Enabled);
    BaseConfig::Values values;
    // The key is the section name passed to SetConfigValues, then _enabled. With another section
    // name this entry would not be the one looked up.
    values.Add("special_enabled", "True");
    // A further key of the same section, present to show that it does not disturb reading the
    // switch.
    values.Add("special_start_date", "2025-01-01T00:00:00");
    config.SetConfigValues("special", values, {});
    EXPECT_TRUE(config.Enabled);
    BaseConfig copy(config);
    EXPECT_TRUE(copy.Enabled);
    EXPECT_TRUE(BaseConfig(true).Enabled);
}

}  // namespace
