/*
 * Checks how DataManager assembles the data of one map. SetTheData loads the map's content tables,
 * then reads the saved upgrade, statistics and star records, creating or completing them where
 * needed and saving the result. Level choice and text lookups work on what it loaded, so most
 * tests call it first. A remote configuration entry can redirect some tables to a test folder.
 * Content lives in the asset store and player progress in the preference store, and tests alter
 * either one before loading.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "support/game/SavedStateFixture.h"

namespace {

using K = FoodType_Part1;
using V = FoodType_Part2;

class DataManagerTest : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        // Gives every test a map 1 with three levels, which is where the expected list sizes of 3
        // come from.
        AddFixtureMap(1, 3);
    }
    // Publishes the configuration that decides between the normal and the test folder. It has to
    // be set before the tables are loaded.
    static void SetGeneral(bool enabled, int variant) {
        auto general = std::make_shared<GeneralConfig>();
        general->Enabled = enabled;
        general->ABTestVariantId = variant;
        RemoteConfigContainer::SetConfig("general", general);
    }
};

TEST_F(DataManagerTest, FirstVisitCreatesAndSavesTheMapRecords) {
    DataManager data;
    ASSERT_TRUE(data.SetTheData(1));
    auto& store = engine::PreferenceStore::Instance();
    EXPECT_TRUE(store.HasKey("Map01_UpgradeInfo"));
    EXPECT_TRUE(store.HasKey("Map01main_MapInfo"));
    EXPECT_TRUE(store.HasKey("Map01_LevelUnlockInfo"));

    ASSERT_TRUE(data.upgradeInfo);
    // Without a saved record the levels start at their initial values, which are not the same for
    // every entry: Food_0 starts at 1 and PlateSlot at 2.
    EXPECT_EQ(data.upgradeInfo->GetLevel("Food_0"), 1);
    EXPECT_EQ(data.upgradeInfo->GetLevel("PlateSlot"), 2);
    EXPECT_EQ(*SaveManager::GetMapUpgradeInfo("Map01"), *data.upgradeInfo);
    // For a new map, entry 0 holds the number of levels and the other entries are 0. With three
    // levels that gives 3, 0, 0, 0.
    EXPECT_EQ(data.mapInfo->StarCountForLevels, (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(data.levelUnlockInfo->LevelStars, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(data.levelUnlockInfo->PlayCountForStar, (std::vector<int>{0, 0, 0}));
    // Loading a map does not choose a level; the pointer stays null until SetLevelInfo succeeds.
    EXPECT_EQ(data.levelInfo, nullptr);
    // The fixture's table says 25. The 10 is the default that a cloned LevelInfoList keeps.
    EXPECT_EQ(data.levelInfoList->firstLevelToLastCustomerWaitTimeChange, 10);
    EXPECT_EQ(data.itemInfoList->ItemInfos.size(), 1u);
    EXPECT_EQ(data.slotInfoList->SlotInfos.size(), 1u);
    EXPECT_EQ(data.interiorInfoList->InteriorInfos.size(), 1u);
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

TEST_F(DataManagerTest, UnreadableStarsAreKeptAsideAndReplacedByDefaults) {
    auto& store = engine::PreferenceStore::Instance();
    // Unreadable in two ways: one star value is not a number, and the root element is never
    // closed.
    store.SetString("Map01_LevelUnlockInfo", "<LevelUnlockInfo><LevelStars><int>3</int><int>x</int></LevelStars>");
    DataManager data;
    ASSERT_TRUE(data.SetTheData(1));
    EXPECT_EQ(data.levelUnlockInfo->LevelStars, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(SaveManager::GetLevelUnlockInfo("Map01")->LevelStars.size(), 3u);
    // The original text is stored unchanged under the key with a suffix, so replacing the record
    // with three zeros does not lose what the player had.
    EXPECT_EQ(store.GetString("Map01_LevelUnlockInfo_unreadable"),
              "<LevelUnlockInfo><LevelStars><int>3</int><int>x</int></LevelStars>");
    EXPECT_EQ(Logs().ErrorCount(), 1);
}

TEST_F(DataManagerTest, SavedRecordsAreReadAndUpgradesCompleted) {
    UpgradeInfo saved;
    // UpgradeValues holds nothing in a new UpgradeInfo and has to be created before a value can be
    // added.
    saved.UpgradeValues.emplace();
    // Leaves Food_1 out on purpose. Loading must keep the saved 3 for Food_0 and fill in Food_1
    // with its starting level 1.
    saved.UpgradeValues->Add("Food_0", 3);
    SaveManager::SaveMapUpgradeInfo("Map01", saved);
    LevelUnlockInfo stars(3);
    stars.LevelStars = {3, 1, 0};
    SaveManager::SaveLevelUnlockInfo("Map01", stars);
    // Money and stars differ from those of a new record, so replacing a readable record with
    // defaults would be noticed.
    MapInfo statistics(3);
    statistics.EarnedMoney = 120;
    SaveManager::SaveMapInfo("Map01", "main", statistics);

    DataManager data;
    ASSERT_TRUE(data.SetTheData(1));
    EXPECT_EQ(data.upgradeInfo->GetLevel("Food_0"), 3);
    EXPECT_EQ(data.upgradeInfo->GetLevel("Food_1"), 1);
    EXPECT_EQ(SaveManager::GetMapUpgradeInfo("Map01")->GetLevel("Food_1"), 1);  // completed record saved
    EXPECT_EQ(data.mapInfo->EarnedMoney, 120);
    EXPECT_EQ(data.levelUnlockInfo->LevelStars, (std::vector<int>{3, 1, 0}));
}

TEST_F(DataManagerTest, LookupMapsComeFromTheTypeTables) {
    DataManager data;
    ASSERT_TRUE(data.SetTheData(1));
    EXPECT_EQ(data.GetFoodTypeString({K::Food, V::_1}), "Hamsi");
    // A type without an entry gives an empty text, not an error. The same holds for slots and
    // interior items.
    EXPECT_EQ(data.GetFoodTypeString({K::Food, V::_7}), "");
    EXPECT_EQ(data.GetSlotTypeString(SlotType::DrinkMachine), "TeaPot");
    EXPECT_EQ(data.GetSlotTypeString(SlotType::Fryer), "");
    EXPECT_EQ(data.GetInteriorItemTypeString(InteriorItemType::TipAmount_0), "Rug");
    EXPECT_EQ(data.GetInteriorItemTypeString(InteriorItemType::LevelTime_0), "");
    ASSERT_EQ(data.levelBasedUpgradeMap.count({K::Food, V::_1}), 1u);
    // Food types map to the row itself, so its other fields such as TutorialDisabled are
    // reachable, while slot types map directly to a number.
    EXPECT_EQ(data.levelBasedUpgradeMap.at({K::Food, V::_1})->itemValue, 3);
    EXPECT_TRUE(data.levelBasedUpgradeMap.at({K::Food, V::_1})->TutorialDisabled);
    EXPECT_EQ(data.slotLevelBasedUpgradeMap.at(SlotType::Cooker_0), 2);
    EXPECT_EQ(data.slotLevelBasedUpgradeMap.at(SlotType::DrinkMachine), 4);
}

TEST_F(DataManagerTest, TestFolderOnlyForMaps169WithVariantOne) {
    AddFixtureMap(6, 3);
    // The test folder has five levels and the normal one three, so the level count tells which
    // folder was read.
    AddFixtureMap(6, 5, "Map06_Test");
    AddFixtureMap(2, 3);
    AddFixtureMap(2, 5, "Map02_Test");
    struct Case {
        int map;
        bool enabled;
        int variant;
        size_t levels;
    };
    // Just the first case meets every condition. The others each break one: configuration
    // disabled, variant 0, variant -1, and a map outside the permitted set although its test
    // folder exists.
    const Case cases[] = {{6, true, 1, 5}, {6, false, 1, 3}, {6, true, 0, 3}, {6, true, -1, 3}, {2, true, 1, 3}};
    for (const Case& c : cases) {
        SetGeneral(c.enabled, c.variant);
        DataManager data;
        ASSERT_TRUE(data.SetTheData(c.map));
        EXPECT_EQ(data.levelInfoList->LevelList.size(), c.levels) << c.map << " " << c.enabled << " " << c.variant;
        EXPECT_EQ(DataManager::DynamicDataFolder(c.map), c.levels == 5 ? "Map06_Test" : SaveManager::MapText(c.map));
        // Loading saves records for the map, and map 6 is used by four cases, so they are deleted
        // to let the next case start as a first visit.
        engine::PreferenceStore::Instance().DeleteAll();
    }
    // With no configuration at all, the normal folder is used.
    RemoteConfigContainer::Clear();
    EXPECT_EQ(DataManager::DynamicDataFolder(6), "Map06");
}

TEST_F(DataManagerTest, TestFolderAppliesToTheFourDynamicTablesOnly) {
    AddFixtureMap(9, 3);
    AddFixtureMap(9, 5, "Map09_Test");
    // Replaces the test folder's item table with an empty one, which sets it apart from the
    // fixture's usual single row.
    Assets().Add("Data/Map09_Test/ItemInfoList", R"({"ItemInfos": []})");
    SetGeneral(true, 1);
    DataManager data;
    ASSERT_TRUE(data.SetTheData(9));
    EXPECT_TRUE(data.itemInfoList->ItemInfos.empty());
    EXPECT_EQ(data.GetFoodTypeString({K::Food, V::_0}), "Pide");
    // A new map's records are sized by the table that was actually loaded.
    EXPECT_EQ(data.mapInfo->StarCountForLevels[0], 5);
}

TEST_F(DataManagerTest, LastUnlockedLevel) {
    DataManager data;
    ASSERT_TRUE(data.SetTheData(1));
    struct Case {
        std::vector<int> stars;
        int expected;
    };
    // The result is the index of the first level without stars: 3, 2, 0, 0 gives 2, and 0, 3 gives
    // 0. If every level has stars it is the last index, so 1, 1, 3 also gives 2 and a single 2
    // gives 0.
    const Case cases[] = {{{3, 2, 0, 0}, 2}, {{1, 1, 3}, 2}, {{0, 3}, 0}, {{2}, 0}};
    for (const Case& c : cases) {
        data.levelUnlockInfo->LevelStars = c.stars;
        EXPECT_EQ(data.GetLastUnlockedLevelId(), c.expected);
    }
    data.levelUnlockInfo->LevelStars.clear();
    // An empty list gives 0 as well, but logs an error. The count of 1 also shows that the cases
    // above logged nothing.
    EXPECT_EQ(data.GetLastUnlockedLevelId(), 0);
    EXPECT_EQ(Logs().ErrorCount(), 1);
}

TEST_F(DataManagerTest, LevelChoice) {
    DataManager data;
    // Choosing a level before any map is loaded is allowed; it logs the problem and changes
    // nothing.
    data.SetLevelInfo(0);
    EXPECT_TRUE(Logs().Contains("There is a problem with the LevelInfoList data - Level0"));
    ASSERT_TRUE(data.SetTheData(1));
    data.SetLevelInfo(2);
    ASSERT_TRUE(data.levelInfo);
    EXPECT_EQ(data.levelInfo.get(), data.levelInfoList->LevelList[2].get());  // the row itself
    EXPECT_EQ(data.levelInfo->goalPrice, 30);
    Logs().Clear();
    // One past the last index of three levels, followed by one below the first. Both are logged,
    // and the earlier choice of level 2 with its goal price of 30 stays in place.
    data.SetLevelInfo(3);
    data.SetLevelInfo(-1);
    EXPECT_TRUE(Logs().Contains("There is a problem with the LevelInfoList data - Level3"));
    EXPECT_TRUE(Logs().Contains("There is a problem with the LevelInfoList data - Level-1"));
    EXPECT_EQ(data.levelInfo->goalPrice, 30);
}

TEST_F(DataManagerTest, ChangeUpgradeInfoRereadsTheSavedRecord) {
    DataManager data;
    ASSERT_TRUE(data.SetTheData(1));
    UpgradeInfo bought = *data.upgradeInfo;
    (*bought.UpgradeValues)["Food_0"] = 2;
    // Writes the purchase to the store directly, so the manager has to read the record again to
    // learn of it.
    SaveManager::SaveMapUpgradeInfo("Map01", bought);
    data.ChangeUpgradeInfo(1);
    EXPECT_EQ(data.upgradeInfo->GetLevel("Food_0"), 2);
    // Map 4 has no saved record. The call then clears upgradeInfo instead of keeping the one from
    // map 1, so callers must expect null.
    data.ChangeUpgradeInfo(4);
    EXPECT_EQ(data.upgradeInfo, nullptr);
}

TEST_F(DataManagerTest, BrokenTableFailsTheMapWithOneLine) {
    // The slot name is a number where a text is required, which breaks one of the map's otherwise
    // valid tables.
    Assets().Add("Data/Map01/SlotTypeMap", R"({"slotTypeEntries": [{"slotType": 2, "slotName": 7}]})");
    engine::Resources::UnloadAll();
    DataManager data;
    EXPECT_FALSE(data.SetTheData(1));
    EXPECT_EQ(Logs().ErrorCount(), 1);
    EXPECT_TRUE(Logs().Contains(
        "DataManager: cannot load map 1: Data/Map01/SlotTypeMap: slotTypeEntries[0].slotName: expected a text"));
    // A failed load leaves no trace: no record is saved for the map and the level table stays
    // null, even though just one table was broken.
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey("Map01_UpgradeInfo"));
    EXPECT_EQ(data.levelInfoList, nullptr);

    Logs().Clear();
    DataManager missing;
    EXPECT_FALSE(missing.SetTheData(12));
    EXPECT_EQ(Logs().ErrorCount(), 1);
    // Map 12 has no tables at all, yet a single line is logged, because loading stops at the first
    // table that fails.
    EXPECT_TRUE(Logs().Contains("DataManager: cannot load map 12: Data/Map12/ItemInfoList: is missing"));
}

TEST_F(DataManagerTest, TypeListedTwiceKeepsItsFirstEntry) {
    // Both entries describe type 2 with variant 0, which is Food_0. The first name wins and the
    // repetition is logged, but the map still loads.
    Assets().Add("Data/Map01/FoodTypeMap", R"({"foodTypeEntries": [
        {"prefabName": "Pide", "foodData": {"foodTypePart1": 2, "foodTypePart2": 0}},
        {"prefabName": "Other", "foodData": {"foodTypePart1": 2, "foodTypePart2": 0}}]})");
    engine::Resources::UnloadAll();
    DataManager data;
    ASSERT_TRUE(data.SetTheData(1));
    EXPECT_EQ(data.GetFoodTypeString({K::Food, V::_0}), "Pide");
    EXPECT_TRUE(Logs().Contains("lists Food_0 twice"));
}

}  // namespace
