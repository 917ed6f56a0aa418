// The content check of the tutorial lists on the shipped kitchens from Map 2 on: each map's
// tables and scene carry the list of every one of its taught levels and the garbage lesson.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/util/Format.h"
#include "support/game/TutorialContent.h"
#include "tutorial/TutorialContentCheck.h"

namespace {

// One map and the lists it is expected to carry, in the order the content check reports them.
struct MapLists {
    int map;
    std::vector<std::string> lists;  // "MM_LL@level", then the garbage lesson
    friend void PrintTo(const MapLists& c, std::ostream* os) { *os << "map " << c.map; }
};

// A list added to or removed from a map's tables needs the same change in its row here, in the
// same place. The garbage lesson belongs to no level, so it is reported with level 0, and it comes
// last.
const MapLists kMaps[] = {
    {2, {"02_01@1", "02_02@2", "02_06@6", "02_14@14", "02_18@18", "02_23@23", "GARBAGE@0"}},
    {3, {"03_01@1", "03_11@11", "03_21@21", "GARBAGE@0"}},
    {4, {"04_01@1", "04_04@4", "04_08@8", "04_21@21", "GARBAGE@0"}},
    {5, {"05_01@1", "05_15@15", "05_21@21", "GARBAGE@0"}},
    {6, {"06_01@1", "06_04@4", "06_09@9", "06_13@13", "GARBAGE@0"}},
    {7, {"07_01@1", "07_03@3", "07_08@8", "07_10@10", "07_21@21", "GARBAGE@0"}},
    {8, {"08_01@1", "08_08@8", "08_11@11", "08_15@15", "08_21@21", "GARBAGE@0"}},
    {9, {"09_01@1", "09_03@3", "09_08@8", "09_11@11", "09_21@21", "GARBAGE@0"}},
    {10, {"10_01@1", "10_04@4", "10_08@8", "10_21@21", "GARBAGE@0"}},
    {11, {"11_01@1", "11_04@4", "11_08@8", "11_21@21", "GARBAGE@0"}},
    {12, {"12_01@1", "12_02@2", "12_04@4", "12_12@12", "GARBAGE@0"}},
    {13, {"13_01@1", "13_02@2", "13_14@14", "GARBAGE@0"}},
    {14, {"14_01@1", "14_02@2", "14_08@8", "14_12@12", "14_15@15", "14_16@16", "14_20@20", "GARBAGE@0"}},
    {15, {"15_01@1", "15_03@3", "15_08@8", "15_12@12", "15_16@16", "GARBAGE@0"}},
    {16, {"16_01@1", "16_15@15", "GARBAGE@0"}},
    {17, {"17_01@1", "17_04@4", "17_10@10", "17_15@15", "GARBAGE@0"}},
    {18, {"18_01@1", "18_04@4", "18_06@6", "18_10@10", "18_18@18", "GARBAGE@0"}},
    {19, {"19_01@1", "19_02@2", "19_03@3", "19_05@5", "19_13@13", "GARBAGE@0"}},
    {20, {"20_01@1", "20_03@3", "20_07@7", "20_10@10", "20_13@13", "GARBAGE@0"}},
    {21, {"21_01@1", "21_05@5", "21_09@9", "GARBAGE@0"}},
};

class KitchenTutorialContentTest : public RuntimeFixture, public ::testing::WithParamInterface<MapLists> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Set after the base SetUp so that this loader is the one in effect during the test. It
        // reads the real asset files, so the check sees the shipped tables and scenes.
        engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(engine::Resources::AssetsRoot()));
    }
};

TEST_P(KitchenTutorialContentTest, TheMapCarriesTheListOfEveryTaughtLevel) {
    TutorialContentCheck::Options options;
    options.languages = {"English", "Turkish", "Arabic"};
    // Checks the map as a whole; the report fetched next shows which lists were found, so the map
    // is examined twice.
    EXPECT_TRUE(MapCarriesItsTutorials(GetParam().map, options));
    const TutorialContentCheck::Report report = TutorialContentCheck::CheckMap(GetParam().map, options);
    std::vector<std::string> keys;
    // Joins key and level the way the table writes them: list "02_06" at level 6 becomes
    // "02_06@6".
    for (const auto& list : report.lists) keys.push_back(list.listKey + "@" + std::to_string(list.level));
    // Comparing the whole vectors catches a missing list, an extra one, a wrong level and a
    // changed order alike.
    EXPECT_EQ(keys, GetParam().lists);
    EXPECT_TRUE(report.unreadable.empty());
}

INSTANTIATE_TEST_SUITE_P(Maps, KitchenTutorialContentTest, ::testing::ValuesIn(kMaps),
                         [](const ::testing::TestParamInfo<MapLists>& info) {
                             // Pads the number to two digits, so map 2 becomes "Map02" and the
                             // test names sort in map order.
                             return engine::Format("Map{0:D2}", info.param.map);
                         });

}  // namespace
