// The level-data checker's table for the command line, over a small map of our own.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/fixtures/CheckerMapFixture.h"
#include "devtools/screens/LevelDataTable.h"

namespace {

// Prints the level table of a small fixture map into a string stream and checks it by line and by
// word. Lines splits the output and Words splits a row at whitespace, so column padding does not
// matter while the order of lines and columns does. The tests also cover the error list after the
// table, another upgrade level, a map without tables, and the reading of map names from text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

using Words_ = std::vector<std::string>;

class LevelDataTableTest : public CheckerMapFixture {};

TEST_F(LevelDataTableTest, EveryLevelHasARowOfItsGoalTotalsAndBounds) {
    std::ostringstream out;
    ASSERT_EQ(LevelDataTable::Print(1, out), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0].rfind("Map01: 5 levels at item upgrade level 1, tip share 0.25, missed share 0.25", 0), 0u) << lines[0];
    // Level, customers, goal, 2nd and 3rd star | worst, average, best | the same less the
    // missed share | the lowest new goal and the highest third star.
    EXPECT_EQ(Words(lines[3]), (Words_{"1", "3", "15", "20", "24", "|", "15", "19", "23", "|", "12", "15", "18", "|", "9",
                                       "36", "3", "stars", "out", "of", "reach"}));
    EXPECT_EQ(Words(lines[4]), (Words_{"2", "3", "40", "52", "64", "|", "56", "70", "84", "|", "42", "53", "63", "|", "33",
                                       "111"}));
    EXPECT_EQ(Words(lines[7]).front(), "5");
    EXPECT_EQ(lines[8], "1 of 5 levels cannot reach three stars.");
}

TEST_F(LevelDataTableTest, TheMapsDataErrorsFollowTheTable) {
    std::ostringstream out;
    LevelDataTable::Print(1, out);
    const std::string text = out.str();
    EXPECT_NE(text.find("7 data errors:\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Error: Level04 - Customer03 has error of NON-INCREASING Customer Time.\n"), std::string::npos);
    EXPECT_NE(text.find("  Error: Only Plate Ordered. Map01 - Level05 - Customer03 => FoodTypes - Plate_0\n"), std::string::npos);
}

TEST_F(LevelDataTableTest, AtAnotherUpgradeLevelTheTotalsFollowIt) {
    std::ostringstream out;
    // The upgrade argument counts from 0, so 3 prints as level 4, and the default prints as level
    // 1.
    LevelDataTable::Print(1, out, 3);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[0].find("item upgrade level 4"), std::string::npos);
    EXPECT_EQ(Words(lines[3])[6], "24") << "three drinks at their fourth price";
    // Sixteen words are the bare columns with their three separators; the out-of-reach note would
    // add five more.
    EXPECT_EQ(Words(lines[3]).size(), 16u) << "the best case reaches three stars";
}

TEST_F(LevelDataTableTest, AMapWithoutTablesHasNoTable) {
    std::ostringstream out;
    // The return value is 1 for a map without tables, and the message goes to the same stream as a
    // table would.
    EXPECT_EQ(LevelDataTable::Print(2, out), 1);
    EXPECT_EQ(out.str(), "Map02 has no level tables.\n");
}

struct MapNameCase {
    std::string text;
    int map;
    friend void PrintTo(const MapNameCase& c, std::ostream* os) {
        *os << "\"" << c.text << "\" reads as map " << c.map;
    }
};

class LevelDataTableMapTest : public ::testing::TestWithParam<MapNameCase> {};

TEST_P(LevelDataTableMapTest, AMapIsNamedByItsNumber) { EXPECT_EQ(LevelDataTable::ParseMap(GetParam().text), GetParam().map); }

// A valid name is an optional "Map" in either case and a number from 1 to 21, with nothing after
// it. Rejected texts read as 0, among them "Map001", although its number would be in range.
INSTANTIATE_TEST_SUITE_P(Names, LevelDataTableMapTest,
                         ::testing::Values(MapNameCase{"Map01", 1}, MapNameCase{"map7", 7}, MapNameCase{"21", 21},
                                           MapNameCase{"MAP21", 21}, MapNameCase{"Map22", 0}, MapNameCase{"Map00", 0},
                                           MapNameCase{"Map", 0}, MapNameCase{"Map1x", 0}, MapNameCase{"Map001", 0},
                                           MapNameCase{"", 0}, MapNameCase{"Kitchen", 0}),
                         [](const auto& info) {
                             return "Text_" + (info.param.text.empty() ? std::string("Empty") : info.param.text);
                         });

}  // namespace
