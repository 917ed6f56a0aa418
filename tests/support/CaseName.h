#pragma once
// Readable names for the tests of a table of cases. A case type says what it is in words through
// PrintTo (which also shows it as the GetParam() of a failure and of the test's CTest name), and
// CaseName makes a test name of those words in CamelCase: "level 3, Aegean" gives Level3Aegean,
// "-0.5 s" Minus0_5S. Words that differ only in capitals give one name: say how they differ.
//   struct LevelCase {
//       int level;
//       const char* music;
//       friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level << " " << c.music; }
//   };
//   INSTANTIATE_TEST_SUITE_P(Regions, LevelSwitchTest, ::testing::Values(...), CaseName());
#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return Of(::testing::PrintToString(info.param));
    }

    // Letters and digits kept, each word begun in capitals; a minus before a digit is "Minus",
    // a point between digits "_"; never empty.
    static std::string Of(const std::string& words) {
        std::string name;
        bool newWord = true;
        for (size_t i = 0; i < words.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(words[i]);
            const bool digitNext = i + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1]));
            if (std::isalnum(c)) {
                name += newWord ? char(std::toupper(c)) : char(c);
                newWord = false;
            } else if (c == '-' && digitNext && (name.empty() || newWord)) {
                name += "Minus";
                newWord = false;
            } else if (c == '.' && digitNext && !name.empty() &&
                       std::isdigit(static_cast<unsigned char>(name.back()))) {
                name += '_';
            } else {
                newWord = true;
            }
        }
        return name.empty() ? std::string("Empty") : name;
    }

    // A text given to the code under test, in words that keep what matters of it apart:
    // "food", "FOOD" and "Food" give "lower case food", "upper case FOOD" and "Food"; blanks
    // around it give "padded", no text "nothing", a text of marks alone "marks".
    static std::string Text(const std::string& text) {
        if (text.empty()) return "nothing";
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) return "blanks";
        const std::string word = text.substr(first, text.find_last_not_of(' ') - first + 1);
        bool lower = false, upper = false, letterOrDigit = false;
        for (char c : word) {
            const unsigned char u = static_cast<unsigned char>(c);
            lower = lower || std::islower(u);
            upper = upper || std::isupper(u);
            letterOrDigit = letterOrDigit || std::isalnum(u);
        }
        std::string out = word != text ? "padded " : "";
        if (!letterOrDigit) return out + "marks";
        if (lower && !upper) out += "lower case ";
        if (upper && !lower && word.size() > 1) out += "upper case ";
        return out + word;
    }
};
