/*
 * Builds upgrade records from the tables of a small fixture map and checks the levels they hold. A
 * record starts either from one level given to its types or from a saved record; both ways take
 * their keys from the map's tables and treat a slot's start level as a floor. Tables must be in
 * place before a record is built, since its constructor reads them.
 */
#include <gtest/gtest.h>

#include "data/UpgradeInfo.h"
#include "support/game/SavedStateFixture.h"

namespace {

class UpgradeInfoTest : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        AddFixtureMap(5);
    }
    // Copied out as pairs so that a comparison covers the order of the keys as well as their
    // levels. The record's values must be present.
    static std::vector<std::pair<std::string, int>> Entries(const UpgradeInfo& info) {
        return {info.UpgradeValues->begin(), info.UpgradeValues->end()};
    }
};

TEST_F(UpgradeInfoTest, FreshRecordHoldsEveryTypeAtTheLevelAndSlotStarts) {
    UpgradeInfo info(5, 1);
    EXPECT_EQ(Entries(info), (std::vector<std::pair<std::string, int>>{{"Food_0", 1},
                                                                     {"Food_1", 1},
                                                                     {"Drink_0", 1},
                                                                     {"Plate_0", 1},
                                                                     {"Cooker_0", 1},
                                                                     {"DrinkMachine", 1},
                                                                     {"PlateSlot", 2},
                                                                     {"CustomerTime_0", 1},
                                                                     {"TipAmount_0", 1}}));
    // A start level never lowers a higher level.
    UpgradeInfo high(5, 3);
    // The larger of the two starts wins: max(3, 2) = 3 here, max(1, 2) = 2 in the record above.
    EXPECT_EQ(high.GetLevel("PlateSlot"), 3);
}

TEST_F(UpgradeInfoTest, CloneKeepsSavedLevelsAndAddsNewTypesAtOne) {
    UpgradeInfo saved;
    // UpgradeValues is optional; emplacing gives this record an empty set to add to.
    saved.UpgradeValues.emplace();
    saved.UpgradeValues->Add("Food_0", 3);
    saved.UpgradeValues->Add("PlateSlot", 1);      // below its start level
    saved.UpgradeValues->Add("Cooker_0", 4);
    saved.UpgradeValues->Add("OldMachine", 2);     // no longer in the tables: kept
    UpgradeInfo info(5, saved);
    EXPECT_EQ(info.GetLevel("Food_0"), 3);
    EXPECT_EQ(info.GetLevel("Food_1"), 1);
    EXPECT_EQ(info.GetLevel("PlateSlot"), 2);
    EXPECT_EQ(info.GetLevel("Cooker_0"), 4);
    EXPECT_EQ(info.GetLevel("OldMachine"), 2);
    EXPECT_EQ(info.GetLevel("Missing"), 0);
    // The source record is not changed.
    EXPECT_EQ(saved.UpgradeValues->Count(), 4u);
    EXPECT_EQ(*saved.UpgradeValues->Find("PlateSlot"), 1);
}

TEST_F(UpgradeInfoTest, TypeListedTwiceIsAddedOnce) {
    Assets().Add("Data/Map05/SlotTypeMap", R"({"slotTypeEntries": [
        {"slotType": 2, "slotName": "Oven"}, {"slotType": 2, "slotName": "Oven2"}]})");
    // Drops tables already loaded, so that the next record reads the replaced one.
    engine::Resources::UnloadAll();
    UpgradeInfo info(5, 1);
    int cookers = 0;
    // Walks the entries instead of looking the key up, because a lookup could not show a second
    // one.
    for (const auto& [key, level] : *info.UpgradeValues) cookers += key == "Cooker_0";
    EXPECT_EQ(cookers, 1);
}

TEST_F(UpgradeInfoTest, MissingTableIsLoggedAndSkipped) {
    UpgradeInfo info(7, 1);
    EXPECT_EQ(info.UpgradeValues->Count(), 0u);
    EXPECT_TRUE(Logs().Contains("UpgradeInfo: Data/Map07/FoodTypeMap: is missing"));
}

}  // namespace
