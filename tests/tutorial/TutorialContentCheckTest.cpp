// The content check of the tutorial lists on Map 1's shipped tables and scene, and on copies of
// them with one thing taken away: what it names as missing.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RuntimeFixture.h"
#include "engine/resources/Resources.h"
#include "support/game/TutorialContent.h"
#include "tutorial/TutorialContentCheck.h"

namespace {

// Each test gets a fresh asset source that serves the shipped files, so an edit made by one test
// can't reach the next. The helpers put changed text into that source before CheckMap is called;
// the check then reads it through Resources like any other asset.
class TutorialContentCheckTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        assets = std::make_shared<ShippedAssetsWith>();
        engine::Resources::SetLoader(assets);
    }
    // Only the first occurrence is replaced. The ASSERT catches text that is no longer in the
    // shipped file, but it leaves just this helper: the test itself runs on, with the asset
    // unchanged.
    void Replace(const std::string& path, const std::string& from, const std::string& to) {
        std::string text = assets->Shipped(path);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        assets->Replace(path, text);
    }
    // A copy of a shipped table with one edit.
    void Edit(const std::string& path, const std::function<void(nlohmann::ordered_json&)>& edit) {
        // The ordered JSON type keeps the keys in file order, so the copy differs from the shipped
        // table in the edit and perhaps in white space.
        nlohmann::ordered_json table = nlohmann::ordered_json::parse(assets->Shipped(path));
        edit(table);
        assets->Replace(path, table.dump(1));
    }
    // WithoutObject gives the scene back unchanged when the path matches nothing. Comparing the
    // two texts tells a misspelled or moved object apart from a check that failed to notice the
    // removal.
    void Remove(const std::string& objectPath) {
        const std::string shipped = assets->Shipped("Scenes/Map01");
        const std::string edited = WithoutObject(shipped, objectPath);
        ASSERT_NE(edited, shipped) << objectPath << " is in the scene";
        assets->Replace("Scenes/Map01", edited);
    }
    // An absent list is reported by EXPECT, since ASSERT can't be used in a function that returns
    // a value. The empty result keeps the caller from reading through a null pointer.
    std::vector<std::string> Missing(const TutorialContentCheck::Report& report, const std::string& list) {
        const TutorialContentCheck::ListReport* found = report.List(list);
        EXPECT_NE(found, nullptr) << list;
        return found ? found->missing : std::vector<std::string>{};
    }

    std::shared_ptr<ShippedAssetsWith> assets;
};

TEST_F(TutorialContentCheckTest, MapOneCarriesTheListOfEveryTaughtLevel) {
    EXPECT_TRUE(MapCarriesItsTutorials(1));
    const TutorialContentCheck::Report report = TutorialContentCheck::CheckMap(1);
    ASSERT_EQ(report.lists.size(), 7u) << "six taught levels and the garbage lesson";
    std::vector<std::string> keys;
    // Key and level are joined so that one comparison covers both along with the order of the
    // lists, for example "01_04@4". The garbage lesson belongs to no level and carries 0.
    for (const auto& list : report.lists) keys.push_back(list.listKey + "@" + std::to_string(list.level));
    EXPECT_EQ(keys, (std::vector<std::string>{"01_01@1", "01_02@2", "01_04@4", "01_08@8", "01_11@11", "01_18@18", "GARBAGE@0"}));
    EXPECT_EQ(report.ToString(), "");
}

// One object to take out, the key of the list that should suffer from it, and one full message
// expected in that list. The name becomes part of the test's name and must be unique.
struct Removal {
    std::string name;
    std::string object;  // below "Level/Kitchen/KitchenCanvas/"
    std::string list;
    std::string missing;
    friend void PrintTo(const Removal& c, std::ostream* os) { *os << c.name; }
};

class TutorialContentRemovalTest : public TutorialContentCheckTest, public ::testing::WithParamInterface<Removal> {};

// One station can serve several steps, so the expected message is searched for rather than
// compared with the whole list. Without the tea stove, for example, list 01_01 misses both step
// 10, which taps for the tea, and step 11, which waits for it.
TEST_P(TutorialContentRemovalTest, ACopyWithoutAStationNamesWhatTheListMisses) {
    Remove("Level/Kitchen/KitchenCanvas/" + GetParam().object);
    const TutorialContentCheck::Report report = TutorialContentCheck::CheckMap(1);
    EXPECT_FALSE(report.ok());
    const std::vector<std::string> missing = Missing(report, GetParam().list);
    EXPECT_NE(std::find(missing.begin(), missing.end(), GetParam().missing), missing.end()) << report.ToString();
    EXPECT_FALSE(MapCarriesItsTutorials(1));
}

INSTANTIATE_TEST_SUITE_P(
    Stations, TutorialContentRemovalTest,
    ::testing::Values(
        Removal{"TheHamsiDeck", "Counter/HamsiCorner/HamsiStation/HamsiDeck", "01_04",
                "step 3 OneTap(Food/1): no tap station of Food_1 (HamsiTava) usable at level 4"},
        Removal{"TheTeaStoveForTheTap", "Counter/CayOcagi", "01_01",
                "step 10 OneTap(Drink/0): the tap station of Drink_0 (Cay) has no station to put it in"},
        Removal{"TheTeaStoveForTheWait", "Counter/CayOcagi", "01_01",
                "step 11 Wait(Drink/0): no station that prepares Drink_0 (Cay) usable at level 1"},
        Removal{"TheLemonSource", "Counter/LimonCorner", "01_08",
                "step 6 Drag(Ingredient/1 to Plate): nothing makes or holds Ingredient_1 (Limon) at level 8"},
        Removal{"TheSeats", "Seats", "01_01", "step 6 Drag(Plate/0 to Customer): no customer seat in the scene"},
        Removal{"TheTipSpots", "Tips", "01_02", "step 8 TakeTip: no tip spot in the scene"},
        Removal{"TheBin", "Counter/Garbage", "GARBAGE", "step 1 Dispose: no garbage bin in the scene"}),
    [](const ::testing::TestParamInfo<Removal>& info) { return "Without" + info.param.name; });

// LevelList counts from 0, so entry 0 is level 1. Just one message is expected: the second
// customer is missing, and its order is not named as wrong on top of that.
TEST_F(TutorialContentCheckTest, ALevelWithTooFewCustomersIsNamed) {
    Edit("Data/Map01/LevelInfoList", [](nlohmann::ordered_json& table) {
        auto& customers = table["LevelList"][0]["CustomerDatas"];
        customers.erase(customers.begin() + 1, customers.end());  // level 1 keeps its first customer
    });
    EXPECT_EQ(Missing(TutorialContentCheck::CheckMap(1), "01_01"),
              (std::vector<std::string>{"the list serves 2 customers, level 1 has 1"}));
}

TEST_F(TutorialContentCheckTest, AnOrderThatDiffersFromWhatTheListServesIsNamed) {
    Edit("Data/Map01/LevelInfoList", [](nlohmann::ordered_json& table) {
        // Entry 1 of LevelList is level 2. Taking out entry 2 leaves Plate_0 with Food_0, while
        // the list still puts Ingredient_0 on the plate.
        auto& plate = table["LevelList"][1]["CustomerDatas"][0]["AcceptedItems"][0]["NewItemTypesEnum"];
        plate.erase(plate.begin() + 2);  // level 2's first customer no longer wants butter on the pide
    });
    EXPECT_EQ(Missing(TutorialContentCheck::CheckMap(1), "01_02"),
              (std::vector<std::string>{
                  "customer 1 of level 2 orders Plate_0 with Food_0; the list serves Plate_0 with Food_0, Ingredient_0"}));
}

// The number of customers and the set of orders stay the same; only who orders what is swapped.
// Two messages show that orders are compared customer by customer, in the order they come.
TEST_F(TutorialContentCheckTest, ADrinkServedWhereTheListServesAPlateIsNamed) {
    Edit("Data/Map01/LevelInfoList", [](nlohmann::ordered_json& table) {
        auto& customers = table["LevelList"][0]["CustomerDatas"];
        std::swap(customers[0]["AcceptedItems"], customers[1]["AcceptedItems"]);
    });
    EXPECT_EQ(Missing(TutorialContentCheck::CheckMap(1), "01_01"),
              (std::vector<std::string>{"customer 1 of level 1 orders Drink_0; the list serves Plate_0 with Food_0",
                                        "customer 2 of level 1 orders Plate_0 with Food_0; the list serves Drink_0"}));
}

TEST_F(TutorialContentCheckTest, AStationUnlockedAfterItsLessonIsNamed) {
    Edit("Data/Map01/LevelBasedUpgradables", [](nlohmann::ordered_json& table) {
        // The row is found by its two type parts, 3 and 0, which the messages print as
        // Ingredient_0. Its itemValue is the level that unlocks it.
        for (auto& row : table["LevelBasedItems"])
            if (row["ItemType"]["foodTypePart1"] == 3 && row["ItemType"]["foodTypePart2"] == 0) row["itemValue"] = 3;
    });
    // Butter from level 3: level 2 teaches it too early, and its orders show the pide alone.
    EXPECT_EQ(Missing(TutorialContentCheck::CheckMap(1), "01_02"),
              (std::vector<std::string>{
                  "step 6 Drag(Ingredient/0 to Plate): nothing makes or holds Ingredient_0 (Tereyagi) at level 2",
                  "customer 1 of level 2 orders Plate_0 with Food_0; the list serves Plate_0 with Food_0, Ingredient_0"}));
}

// The edit empties the third column of the row, the Turkish one, and keeps the key and the English
// text. The term is used by two steps of list 01_01, and each gets its own message, so the author
// of a list sees both places.
TEST_F(TutorialContentCheckTest, AnUntranslatedTextIsNamedForEachStepThatSaysIt) {
    Replace("Localization/Terms", "Tutorial_Tip,Tap the tip to collect it!,Bahşişi almak için dokun!",
            "Tutorial_Tip,Tap the tip to collect it!,");
    const TutorialContentCheck::Report report = TutorialContentCheck::CheckMap(1);
    EXPECT_EQ(Missing(report, "01_01"),
              (std::vector<std::string>{"step 7 TakeTip: the text \"Tutorial_Tip\" has no Turkish translation",
                                        "step 13 TakeTip: the text \"Tutorial_Tip\" has no Turkish translation"}));
    TutorialContentCheck::Options english;
    english.languages = {"English"};
    EXPECT_TRUE(TutorialContentCheck::CheckMap(1, english).ok()) << "only the languages asked for are checked";
}

// The prefabName is used twice, as the term for the food's name and as part of the template's
// path. One changed value therefore breaks both, and the test looks for one message of each kind
// among those reported.
TEST_F(TutorialContentCheckTest, AFoodWithoutANameOrTemplateIsNamed) {
    Replace("Data/Map01/FoodTypeMap", "\"prefabName\": \"MisirEkmegi\"", "\"prefabName\": \"Misir\"");
    const auto missing = Missing(TutorialContentCheck::CheckMap(1), "01_18");
    EXPECT_NE(std::find(missing.begin(), missing.end(),
                        "step 1 Continue(Food/1; Ingredient/3): the text \"Misir\" has no English translation"),
              missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(),
                        "step 6 Drag(Ingredient/3 to Plate): Ingredient_3 (Misir) has no item template Prefabs/Map01/Misir 1"),
              missing.end());
}

TEST_F(TutorialContentCheckTest, AStationTheFigureNamesByItsSlotNeedsThatSlotsName) {
    Edit("Data/Map01/SlotTypeMap", [](nlohmann::ordered_json& table) {
        auto& entries = table["slotTypeEntries"];
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if ((*it)["slotType"] == 11) {
                // The break has to follow at once, because erasing makes the iterator and the
                // stored end unusable for another round.
                entries.erase(it);
                break;
            }
    });
    EXPECT_EQ(Missing(TutorialContentCheck::CheckMap(1), "GARBAGE"),
              (std::vector<std::string>{"step 1 Dispose: slot type Garbage has no name in the slot type map"}));
}

// With no scene there are no lists to report on, so an empty list of lists must not pass for
// success: ok() is false, and the text names the map.
TEST_F(TutorialContentCheckTest, AMapWithoutItsSceneCannotBeChecked) {
    assets->Hide("Scenes/Map21");
    const TutorialContentCheck::Report report = TutorialContentCheck::CheckMap(21);
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(report.lists.empty());
    EXPECT_NE(report.ToString().find("Map21: "), std::string::npos) << report.ToString();
}

}  // namespace
