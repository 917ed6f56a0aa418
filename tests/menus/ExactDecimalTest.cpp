/*
 * Checks a decimal number kept as whole units and a scale, so that "-2.50" is -250 units at scale
 * 2. Parsing, adding and dividing return an optional value, which is empty for unreadable text, a
 * zero divisor or an overflow.
 */
#include "menus/ExactDecimal.h"

#include <gtest/gtest.h>

namespace {

TEST(ExactDecimalTest, ParsesPlainDecimalTextsOnly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t units;
        int scale;
    };
    // 19 decimal places are refused although the digits alone would fit 64 bits; the 20 nines
    // exceed 64 bits.
    for (const Case& c : {Case{"0.1", true, 1, 1}, Case{"-2.50", true, -250, 2}, Case{"3", true, 3, 0},
                          Case{"+.5", true, 5, 1}, Case{"", false, 0, 0}, Case{".", false, 0, 0},
                          Case{"1.2.3", false, 0, 0}, Case{"1e3", false, 0, 0}, Case{"0.1234567890123456789", false, 0, 0},
                          Case{"99999999999999999999", false, 0, 0}}) {
        auto d = ExactDecimal::Parse(c.text);
        ASSERT_EQ(d.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(d->Units(), c.units) << c.text;
        EXPECT_EQ(d->Scale(), c.scale) << c.text;
    }
}

// value / (1 + ratio), truncated toward zero, where binary floating point would land one below.
TEST(ExactDecimalTest, DividesByOnePlusARatioExactly) {
    struct Case {
        int64_t value;
        const char* ratio;
        int64_t expected;
    };
    // 100 / 1.3 = 76.9 gives 76, and -7 / 1.5 = -4.67 gives -4, where rounding down would give -5.
    for (const Case& c : {Case{110, "0.1", 100}, Case{150, "0.5", 100}, Case{999, "0.11", 900},
                          Case{100, "0.3", 76}, Case{-7, "0.5", -4}, Case{5, "0", 5}, Case{300, "2", 100}}) {
        auto divisor = ExactDecimal(1).Add(*ExactDecimal::Parse(c.ratio));
        ASSERT_TRUE(divisor);
        EXPECT_EQ(divisor->DivideIntoTruncated(c.value), c.expected) << c.value << " / (1 + " << c.ratio << ")";
    }
}

TEST(ExactDecimalTest, ZeroDivisorAndOverflowGiveNone) {
    EXPECT_FALSE(ExactDecimal(0).DivideIntoTruncated(10));
    // Dividing by 10^-18 multiplies the largest 64-bit value by 10^18.
    EXPECT_FALSE(ExactDecimal::FromUnits(1, 18).DivideIntoTruncated(INT64_MAX));
    EXPECT_FALSE(ExactDecimal(INT64_MAX).Add(ExactDecimal(1)));
}

TEST(ExactDecimalTest, EqualityIgnoresTrailingZerosAndTextKeepsTheScale) {
    EXPECT_EQ(*ExactDecimal::Parse("1.10"), *ExactDecimal::Parse("1.1"));
    EXPECT_EQ(ExactDecimal::FromUnits(-5, 2).ToString(), "-0.05");
    // The sum takes the larger scale: 1 becomes 100 units at scale 2, plus 25 gives 125.
    EXPECT_EQ(ExactDecimal(1).Add(ExactDecimal::FromUnits(25, 2))->ToString(), "1.25");
}

}  // namespace
