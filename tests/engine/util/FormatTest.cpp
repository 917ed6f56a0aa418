/*
 * Runs composite format strings in the .NET style through FormatArgs and compares the text with
 * what is expected. One table-driven test covers well-formed input, split into suites for
 * integers, standard and custom formats, bare items and composite strings; a second covers
 * malformed input, which must log one error and come back unchanged. The Format helper, which
 * takes plain C++ arguments, has a test of its own. Each case gets a readable test name built from
 * its format, argument kind and result.
 */
#include "engine/util/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "engine/util/LogCapture.h"
#include "support/CaseName.h"

namespace engine {
namespace {

// The type of an argument matters as much as its value: 0.1f and 0.1 take different paths, and
// integers are cast so that they are clearly signed or unsigned.
struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// The format with its braces and marks in words, so that the names of the cases differ.
std::string Spelled(const std::string& format) {
    std::string out;
    // Sets a word apart with single spaces, so "{0:D2}" becomes "open 0 colon D2 close". The space
    // it leaves at the very end is trimmed before returning.
    auto word = [&out](const char* name) {
        if (!out.empty() && out.back() != ' ') out += ' ';
        out += name;
        out += ' ';
    };
    for (char c : format) {
        switch (c) {
            case '{': word("open"); break;
            case '}': word("close"); break;
            case ':': word("colon"); break;
            case ',': word("comma"); break;
            case '#': word("hash"); break;
            case '.': word("point"); break;
            case '-': word("minus"); break;
            case '%': word("percent"); break;
            default: out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void PrintTo(const FormatCase& c, std::ostream* os) { *os << "\"" << c.format << "\" -> \"" << c.expected << "\""; }

// The format, the kind of its first argument and the text it gives.
struct FormatCaseName {
    // The expected text belongs to the name because format and kind can repeat: "{0:F2}" is
    // applied to several doubles in one suite.
    std::string operator()(const ::testing::TestParamInfo<FormatCase>& info) const {
        // Indexed directly by the argument's index(), so the order must follow the alternatives of
        // FormatArg, and a new alternative needs an entry here or the lookup runs past the end.
        static const char* const kKinds[] = {"an integer", "an unsigned", "a double", "a float", "a text", "a flag"};
        const std::vector<FormatArg>& args = info.param.args;
        return CaseName::Of(Spelled(info.param.format) + " of " + (args.empty() ? "nothing" : kKinds[args[0].index()]) +
                            " gives " + info.param.expected);
    }
};

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, GivesTheDotNetText) {
    const FormatCase& c = GetParam();
    LogCapture capture;
    EXPECT_EQ(FormatArgs(c.format, c.args), c.expected);
    // Matching text is not proof enough: a failed call returns the format itself, which for "no
    // items" is also the expected result.
    EXPECT_EQ(capture.ErrorCount(), 0);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// D pads the digits without counting the sign, so -5 under D3 is -005. The smallest int64_t has no
// positive counterpart, so it cannot simply be negated and printed. A comma after the last digit
// place divides by a thousand: 1500 becomes 1.5 and rounds to 2.
INSTANTIATE_TEST_SUITE_P(Integers, FormatTable, ::testing::Values(
    FormatCase{"Map{0:D2}", {int64_t(1)}, "Map01"},
    FormatCase{"{0:D2}", {int64_t(123)}, "123"},
    FormatCase{"{0:D3}", {int64_t(-5)}, "-005"},
    FormatCase{"{0:d}", {int64_t(-5)}, "-5"},
    FormatCase{"{0:D}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
    FormatCase{"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
    FormatCase{"{0}", {int64_t(-42)}, "-42"},
    FormatCase{"{0:N0}", {int64_t(1234567)}, "1,234,567"},
    FormatCase{"{0:N}", {int64_t(1234)}, "1,234.00"},
    FormatCase{"{0:N0}", {int64_t(-999)}, "-999"},
    FormatCase{"{0:N0}", {int64_t(-1000)}, "-1,000"},
    FormatCase{"{0:F1}", {int64_t(7)}, "7.0"},
    FormatCase{"{0:P0}", {int64_t(1)}, "100 %"},
    FormatCase{"{0:X}", {int64_t(255)}, "FF"},
    FormatCase{"{0:x4}", {int64_t(255)}, "00ff"},
    FormatCase{"{0:G2}", {int64_t(1250)}, "1.3E+03"},
    FormatCase{"{0:0.00}", {int64_t(5)}, "5.00"},
    FormatCase{"{0:#,##0}", {int64_t(1234567)}, "1,234,567"},
    FormatCase{"{0:000}", {int64_t(7)}, "007"},
    FormatCase{"{0:0,}", {int64_t(1500)}, "2"}),
    FormatCaseName());

// Rounding works on the exact binary value, with true halves going away from zero. 0.125 is exact
// and gives 0.13, while 1.005 is stored slightly lower and gives 1.00. P multiplies by 100 before
// rounding, so 0.125 under P0 is 12.5 and then 13. E writes at least three exponent digits and G
// at least two.
INSTANTIATE_TEST_SUITE_P(Standard, FormatTable, ::testing::Values(
    FormatCase{"{0:N0}", {1234.5}, "1,235"},
    FormatCase{"{0:N0}", {-1234.5}, "-1,235"},
    FormatCase{"{0:N2}", {1234.567}, "1,234.57"},
    FormatCase{"{0:N2}", {0.125}, "0.13"},
    FormatCase{"{0:N}", {1234567.891}, "1,234,567.89"},
    FormatCase{"{0:N1}", {0.05}, "0.1"},
    FormatCase{"{0:F2}", {1.005}, "1.00"},  // 1.00499999999999989...
    FormatCase{"{0:F2}", {0.125}, "0.13"},
    FormatCase{"{0:F0}", {2.5}, "3"},
    FormatCase{"{0:F0}", {-2.5}, "-3"},
    FormatCase{"{0:F0}", {0.5}, "1"},
    FormatCase{"{0:F0}", {0.49}, "0"},
    FormatCase{"{0:F}", {3.14159}, "3.14"},
    FormatCase{"{0:F3}", {1.0f / 3.0f}, "0.333"},
    FormatCase{"{0:F2}", {2.675f}, "2.67"},  // the float is 2.67499995...
    FormatCase{"{0:F2}", {1e20}, "100000000000000000000.00"},
    FormatCase{"{0:F2}", {-0.001}, "-0.00"},  // .NET Core keeps the sign of a float
    FormatCase{"{0:F1}", {9.96}, "10.0"},
    FormatCase{"{0:P}", {0.125}, "12.50 %"},
    FormatCase{"{0:P0}", {0.125}, "13 %"},
    FormatCase{"{0:P1}", {-0.5}, "-50.0 %"},
    FormatCase{"{0:E2}", {12345.678}, "1.23E+004"},
    FormatCase{"{0:e}", {0.0}, "0.000000e+000"},
    FormatCase{"{0:G3}", {12345.0}, "1.23E+04"},
    FormatCase{"{0:G}", {0.1}, "0.1"},
    FormatCase{"{0:R}", {0.1f}, "0.1"}),
    FormatCaseName());

// A 0 prints its digit even when it is zero, while # leaves it out, so 2.0 is 2.00 under 0.00 but
// 2 under #.##. Semicolons separate the sections for positive, negative and zero. The section for
// zero also applies when rounding leaves nothing: 0.01 under 0.0 would read 0.0, so it prints
// "zero".
INSTANTIATE_TEST_SUITE_P(Custom, FormatTable, ::testing::Values(
    FormatCase{"{0:0.00}", {3.14159}, "3.14"},
    FormatCase{"{0:0.00}", {2.0}, "2.00"},
    FormatCase{"{0:0.00}", {0.125}, "0.13"},
    FormatCase{"{0:0.00}", {1.005}, "1.00"},  // exact value; .NET cuts to 15 digits first and gives "1.01"
    FormatCase{"{0:0.00}", {-1.5}, "-1.50"},
    FormatCase{"{0:0}", {2.5}, "3"},
    FormatCase{"{0:0}", {1234.5f}, "1235"},
    FormatCase{"{0:#.##}", {3.14159}, "3.14"},
    FormatCase{"{0:#.##}", {2.0}, "2"},
    FormatCase{"{0:#.##}", {0.5}, ".5"},
    FormatCase{"{0:0.#}", {2.0}, "2"},
    FormatCase{"{0:0.#}", {2.25}, "2.3"},
    FormatCase{"{0:0.#}", {0.04}, "0"},
    FormatCase{"{0:#,##0.00}", {1234567.891}, "1,234,567.89"},
    FormatCase{"{0:0%}", {0.25}, "25%"},
    FormatCase{"{0:0.00;(0.00)}", {-1.5}, "(1.50)"},
    FormatCase{"{0:0.00;(0.00);zero}", {0.0}, "zero"},
    FormatCase{"{0:0.0;-0.0;zero}", {0.01}, "zero"},
    FormatCase{"{0:0 'pts'}", {12.0}, "12 pts"},
    FormatCase{"{0:\\#0}", {5.0}, "#5"},
    FormatCase{"{0:0.0E+00}", {12345.0}, "1.2E+04"},
    FormatCase{"{0:00.00}", {-0.001}, "-00.00"}),
    FormatCaseName());

// Without a format a number gets the fewest digits that read back to the same value of its own
// type. A float must therefore not be widened first: 0.1f would turn into 0.10000000149011612.
// Small magnitudes switch to an exponent between 0.0001 and 1e-5.
INSTANTIATE_TEST_SUITE_P(Bare, FormatTable, ::testing::Values(
    FormatCase{"{0}", {0.1f}, "0.1"},
    FormatCase{"{0}", {0.1}, "0.1"},
    FormatCase{"{0}", {1.0f / 3.0f}, "0.33333334"},
    FormatCase{"{0}", {1.0 / 3.0}, "0.3333333333333333"},
    FormatCase{"{0}", {0.1f + 0.2f}, "0.3"},
    FormatCase{"{0}", {0.1 + 0.2}, "0.30000000000000004"},
    FormatCase{"{0}", {2.0f}, "2"},
    FormatCase{"{0}", {100000.0}, "100000"},
    FormatCase{"{0}", {-60.0}, "-60"},
    FormatCase{"{0}", {1e20}, "1E+20"},
    FormatCase{"{0}", {1e-5}, "1E-05"},
    FormatCase{"{0}", {0.0001}, "0.0001"},
    FormatCase{"{0}", {16777216.0f}, "16777216"},
    FormatCase{"{0}", {1e10f}, "1E+10"},
    FormatCase{"{0}", {-0.0}, "-0"},
    FormatCase{"{0}", {kNaN}, "NaN"},
    FormatCase{"{0}", {kInf}, "Infinity"},
    FormatCase{"{0:F2}", {-kInf}, "-Infinity"},
    FormatCase{"{0}", {true}, "True"},
    FormatCase{"{0}", {false}, "False"},
    FormatCase{"{0:D2}", {std::string("text")}, "text"},  // texts ignore the format, as in .NET
    FormatCase{"{0}", {std::string("")}, ""}),
    FormatCaseName());

// Doubled braces are literal, so "{{{0}}}" is an open brace, the item and a close brace. The width
// after a comma applies to the finished text: 2.25 under F1 is "2.3", then three spaces fill it to
// six. A negative width pads on the right.
INSTANTIATE_TEST_SUITE_P(Composite, FormatTable, ::testing::Values(
    FormatCase{"{{0}}", {int64_t(1)}, "{0}"},
    FormatCase{"{{{0}}}", {int64_t(5)}, "{5}"},
    FormatCase{"}}{{", {}, "}{"},
    FormatCase{"no items", {}, "no items"},
    FormatCase{"{1} {0} {1}", {std::string("a"), std::string("b")}, "b a b"},
    FormatCase{"[{0,5}][{1,-4}]", {int64_t(42), std::string("ab")}, "[   42][ab  ]"},
    FormatCase{"[{0,6:F1}]", {2.25}, "[   2.3]"},
    FormatCase{"{0} coins", {int64_t(3)}, "3 coins"}),
    FormatCaseName());

// Each C++ type has to reach the right kind of argument. A string literal converts to bool
// implicitly, and a bool to an integer, so a wrong overload would print True for "c" or 1 for
// true.
TEST(Format, VariadicHelperConvertsEveryArgumentType) {
    EXPECT_EQ(Format("Map{0:D2}", 1), "Map01");
    EXPECT_EQ(Format("{0}/{1}/{2}/{3}", 1u, 2L, 3ULL, -4LL), "1/2/3/-4");
    EXPECT_EQ(Format("{0} {1} {2}", "c", std::string_view("sv"), std::string("s")), "c sv s");
    EXPECT_EQ(Format("{0} {1} {2}", 0.5f, 0.25, true), "0.5 0.25 True");
    EXPECT_EQ(Format("{0:N0} of {1:N0}", 1234, 1234567), "1,234 of 1,234,567");
}

struct BadCase {
    const char* format;
    std::vector<FormatArg> args;
    friend void PrintTo(const BadCase& c, std::ostream* os) {
        *os << Spelled(c.format) << " with " << c.args.size() << (c.args.size() == 1 ? " argument" : " arguments");
    }
};

class FormatErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(FormatErrors, LogOneLineAndReturnTheFormatUnchanged) {
    const BadCase& c = GetParam();
    LogCapture capture;
    // One bad item spoils the whole string: "{0} and {2}" with two arguments returns with its
    // valid {0} unreplaced too.
    EXPECT_EQ(FormatArgs(c.format, c.args), c.format);
    // ASSERT, because the next lines read entry 0, which must exist.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(capture.Entries()[0].line.rfind("Format:", 0), 0u) << capture.Entries()[0].line;
}

// Covers indexes beyond the arguments, unclosed and stray braces, items with no number or no
// width, and format letters that do not suit the type: D and X refuse floating point, and R
// refuses integers.
INSTANTIATE_TEST_SUITE_P(Malformed, FormatErrors, ::testing::Values(
    BadCase{"{1}", {int64_t(1)}},
    BadCase{"{0} and {2}", {int64_t(1), int64_t(2)}},
    BadCase{"{0}", {}},
    BadCase{"{0", {int64_t(1)}},
    BadCase{"{0:D2", {int64_t(1)}},
    BadCase{"a } b", {}},
    BadCase{"{}", {int64_t(1)}},
    BadCase{"{x}", {int64_t(1)}},
    BadCase{"{0,}", {int64_t(1)}},
    BadCase{"{0:D2}", {1.5}},   // D is for integers only
    BadCase{"{0:X}", {1.5f}},
    BadCase{"{0:R}", {int64_t(1)}},
    BadCase{"{0:Q}", {int64_t(1)}},
    BadCase{"{0:F1000}", {1.0}}),
    CaseName());

}  // namespace
}  // namespace engine
