/*
 * Checks the static helpers that turn game events into progress reports, each a map from a goal
 * key to a count, and pass them to a manager found in the scene. Recording managers stand in for
 * the real ones and keep the reports in order along with the number of saves. A test therefore
 * creates its manager, and for map reports a running level controller, before it calls a helper.
 * The later tests cover the totals sent when the main menu starts and the kitchen events that fan
 * out to several managers.
 */
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/InteriorInfoList.h"
#include "data/ItemInfoList.h"
#include "data/MapInfo.h"
#include "data/SaveManager.h"
#include "data/SlotInfoList.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GoalReports.h"
#include "rewards/AchievementUpdateHelper.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "rewards/GeneralDataCollecter.h"
#include "rewards/MissionUpdateHelper.h"
#include "support/game/RecordingManagers.h"
#include "support/game/SavedStateFixture.h"

namespace {

using Progress = std::map<std::string, int>;

class FeederReportsTest : public SavedStateFixture {};

TEST_F(FeederReportsTest, GeneralFeederReportsToTheScenesManager) {
    // No manager exists yet, so this report is logged and lost. It is not replayed later: the list
    // below holds a single generalBurn, from the second call.
    GeneralAchievementUpdateHelper::UpdateBurn();
    EXPECT_TRUE(Logs().Contains(
        "AchievementUpdateHelper: AchievementUpdateHelper did NOT find a general achievement manager"));
    auto* manager = engine::GameObject::Create("General")->AddComponent<RecordingGeneralAchievementManager>();
    GeneralAchievementUpdateHelper::UpdateServedDrink();
    GeneralAchievementUpdateHelper::UpdateDispose();
    GeneralAchievementUpdateHelper::UpdateBurn();
    EXPECT_EQ(manager->reports, (std::vector<Progress>{{{"servedDrink", 1}}, {{"generalDispose", 1}}, {{"generalBurn", 1}}}));
    EXPECT_EQ(manager->saves, 3);
}

TEST_F(FeederReportsTest, MissionFeederKeysCarryTheRunningMap) {
    // The manager is created by the scene's own builder, so it has to be looked up after
    // LoadScene. No level controller exists here, which leaves the scene name as the source of the
    // Map03 prefix.
    engine::SceneManager::RegisterScene("Map03", [](engine::Scene&) {
        engine::GameObject::Create("Missions")->AddComponent<RecordingMissionManager>();
    });
    engine::SceneManager::LoadScene("Map03");
    auto* manager = engine::FindObjectOfType<RecordingMissionManager>();
    ASSERT_TRUE(manager);
    // The key joins the map, the action and both parts of the food type, so Food with _1 becomes
    // Map03_serve_Food_1.
    MissionUpdateHelper::UpdateServeFood({FoodType_Part1::Food, FoodType_Part2::_1});
    MissionUpdateHelper::UpdateMissionDispose();
    EXPECT_EQ(manager->reports, (std::vector<Progress>{{{"Map03_serve_Food_1", 1}}, {{"Map03_dispose", 1}}}));
    EXPECT_EQ(manager->saves, 2);
}


// ---------------------------------------------------------------------------------------------
// The account-wide feeder's keys

struct GeneralCase {
    const char* name;
    std::function<void()> report;
    Progress expected;
    // GoogleTest finds this by argument lookup and prints the name in failure messages instead of
    // the raw bytes of the struct.
    friend void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class GeneralFeederKeyTest : public FeederReportsTest, public ::testing::WithParamInterface<GeneralCase> {};

TEST_P(GeneralFeederKeyTest, EachOperationReportsItsKeyAndSaves) {
    auto* manager = engine::GameObject::Create("General")->AddComponent<RecordingGeneralAchievementManager>();
    GetParam().report();
    // Compares the whole list, so a second report or an extra key fails the case as surely as a
    // wrong count.
    EXPECT_EQ(manager->reports, (std::vector<Progress>{GetParam().expected}));
    EXPECT_EQ(manager->saves, 1);
}

using GH = GeneralAchievementUpdateHelper;
// Operations that take a number must pass it through unchanged, as 120 earned coins give
// earnedCoin 120, while those without an argument count one. The name of a case becomes part of
// the test's name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, GeneralFeederKeyTest,
    ::testing::Values(GeneralCase{"LoginWithFacebook", [] { GH::UpdateLoginWithFacebook(); }, {{"loginfacebook", 1}}},
                      GeneralCase{"CompletedMaps", [] { GH::UpdateCompletedMaps(2); }, {{"compMap", 2}}},
                      GeneralCase{"Completed3StarMaps", [] { GH::UpdateCompleted3StarMaps(1); }, {{"comp3StarMap", 1}}},
                      GeneralCase{"CountOfDiff3Stars", [] { GH::UpdateCountOfDiff3Stars(7); }, {{"diff3Star", 7}}},
                      GeneralCase{"EarnedCoin", [] { GH::UpdateEarnedCoin(120); }, {{"earnedCoin", 120}}},
                      GeneralCase{"MapReward", [] { GH::UpdateMapReward(50); }, {{"mapReward", 50}}},
                      GeneralCase{"SpendKitchenOrInterior", [] { GH::UpdateSpendKitchenOrInterior(300); },
                                  {{"spendKitchenOrInterior", 300}}},
                      GeneralCase{"UnlockedMaps", [] { GH::UpdateUnlockedMaps(3); }, {{"unlockedMap", 3}}},
                      GeneralCase{"ReachedLevels", [] { GH::UpdateReachedLevels(9); }, {{"reachedLevel", 9}}},
                      GeneralCase{"SendGifts", [] { GH::UpdateSendGifts(); }, {{"sendGift", 1}}},
                      GeneralCase{"ReceiveGifts", [] { GH::UpdateReceiveGifts(); }, {{"receiveGift", 1}}},
                      GeneralCase{"FortuneWheel", [] { GH::UpdateFortuneWheel(); }, {{"fortuneWheel", 1}}},
                      GeneralCase{"Dispose", [] { GH::UpdateDispose(); }, {{"generalDispose", 1}}},
                      GeneralCase{"Burn", [] { GH::UpdateBurn(); }, {{"generalBurn", 1}}},
                      GeneralCase{"LoseCustomers", [] { GH::UpdateLoseCustomers(4); }, {{"lostCustomers", 4}}},
                      GeneralCase{"ServedDrink", [] { GH::UpdateServedDrink(); }, {{"servedDrink", 1}}},
                      GeneralCase{"DailyBonusStreak", [] { GH::UpdateDailyBonusStreak(); }, {{"dayStreak", 1}}},
                      GeneralCase{"DailyBonusEarning", [] { GH::UpdateDailyBonusEarning(80); }, {{"dailyEarn", 80}}}),
    [](const ::testing::TestParamInfo<GeneralCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The map feeder's upgrade and level reports

class MapReportTest : public FeederReportsTest {
protected:
    // A running level controller of map 3 whose holder has the given rows and saved levels.
    DataManager& Controller(int slotRows, int itemRows, int interiorRows, const std::vector<std::pair<std::string, int>>& levels) {
        AddFixtureMap(3);
        engine::GameObject* go = engine::GameObject::Create("Kitchen");
        // The controller's map number is set while its object is inactive, so activation already
        // sees map 3.
        go->SetActive(false);
        auto* controller = go->AddComponent<GamePlayController>();
        controller->mapID = 3;
        go->SetActive(true);
        auto data = std::make_shared<DataManager>();
        data->slotInfoList = std::make_shared<SlotInfoList>();
        // Slot and item rows stay default-built because their number is what matters here:
        // together they are the kitchen rows that the upgrade sum is divided by.
        for (int i = 0; i < slotRows; ++i) data->slotInfoList->SlotInfos.push_back(std::make_shared<SlotInfo>());
        data->itemInfoList = std::make_shared<ItemInfoList>();
        for (int i = 0; i < itemRows; ++i) data->itemInfoList->ItemInfos.push_back(std::make_shared<ItemInfo>());
        data->interiorInfoList = std::make_shared<InteriorInfoList>();
        for (int i = 0; i < interiorRows; ++i) {
            auto row = std::make_shared<InteriorInfo>();
            // Numbering starts at 1, so the first interior row matches the saved name
            // CustomerTime_0 and the second CustomerTime_1. Levels saved under those names count
            // towards the interiors and not the kitchen.
            row->ItemType = static_cast<InteriorItemType>(1 + i);  // CustomerTime_0...
            data->interiorInfoList->InteriorInfos.push_back(row);
        }
        data->upgradeInfo = std::make_shared<UpgradeInfo>();
        // The table has to exist before the next line adds to it; with no levels given it stays
        // present but empty.
        data->upgradeInfo->UpgradeValues.emplace();
        for (const auto& [name, level] : levels) data->upgradeInfo->UpgradeValues->Add(name, level);
        controller->dataManager = data;
        manager = engine::GameObject::Create("Map")->AddComponent<RecordingAchievementManager>();
        // The controller shares ownership of this data, so a test can go on changing it through
        // the reference after the local pointer is gone.
        return *data;
    }
    // Null until Controller has run, so a test calls that before it reads any report.
    RecordingAchievementManager* manager = nullptr;
};

// Levels are saved values that start at 1 for something not upgraded, so a level of 10 stands for
// nine steps. The two expected totals are worked out separately, one over slot and item rows, the
// other over interior rows.
struct UpgradeCase {
    const char* name;
    int slotRows, itemRows, interiorRows;
    std::vector<std::pair<std::string, int>> levels;
    int upgradeAll, upgradeAllInteriors;
    friend void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }
};

class UpgradeReportTest : public MapReportTest, public ::testing::WithParamInterface<UpgradeCase> {};

// Both divisions drop their remainder. Two interior rows at level 4 have three steps each: 6 / 2 =
// 3, then 3 / 3 = 1, while the kitchen total stays 0. One slot and one item with Food_0 at level 7
// give 6 / 2 = 3 and so 1. Without interior rows the interior total is 0, so that division must
// not be reached with a zero count.
TEST_P(UpgradeReportTest, TheTotalsAreIntegerThirdsOfTheAverageUpgrade) {
    const UpgradeCase& c = GetParam();
    Controller(c.slotRows, c.itemRows, c.interiorRows, c.levels);
    AchievementUpdateHelper::UpdateUpgradeStars();
    // Stops the test here if nothing was reported, since the next line indexes the list.
    ASSERT_EQ(manager->reports.size(), 1u);
    const Progress& report = manager->reports[0];
    EXPECT_EQ(report.at("upgrade_all"), c.upgradeAll);
    EXPECT_EQ(report.at("upgrade_all_interiors"), c.upgradeAllInteriors);
    for (const auto& [name, level] : c.levels) EXPECT_EQ(report.at("upgrade_" + name), level - 1) << name;
    EXPECT_EQ(manager->saves, 1);
}

// Ten kitchen rows: a sum of 29 steps gives (29 / 10) / 3 = 0, 30 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Reports, UpgradeReportTest,
    ::testing::Values(UpgradeCase{"AllAtLevelOne", 4, 6, 2, {{"Food_0", 1}, {"Cooker_0", 1}, {"CustomerTime_0", 1}}, 0, 0},
                      UpgradeCase{"TwentyNineStepsOfTenRows", 4, 6, 1,
                                  {{"Food_0", 10}, {"Food_1", 10}, {"Cooker_0", 10}, {"DrinkMachine", 3}}, 0, 0},
                      UpgradeCase{"ThirtyStepsOfTenRows", 4, 6, 1,
                                  {{"Food_0", 10}, {"Food_1", 10}, {"Cooker_0", 10}, {"DrinkMachine", 4}}, 1, 0},
                      UpgradeCase{"InteriorsFullyUpgraded", 1, 1, 2, {{"CustomerTime_0", 4}, {"CustomerTime_1", 4}}, 0, 1},
                      UpgradeCase{"NoInteriorRows", 1, 1, 0, {{"Food_0", 7}}, 1, 0}),
    [](const ::testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.name); });

TEST_F(MapReportTest, TheLevelReportCountsThreeStarAndPassedLevels) {
    DataManager& data = Controller(1, 1, 0, {});
    data.levelUnlockInfo = std::make_shared<LevelUnlockInfo>(5);
    // Two levels have three stars and four have at least one star, which gives 3star 2 and
    // completedlevels 4. The level with 0 stars counts as not passed.
    data.levelUnlockInfo->LevelStars = {3, 1, 3, 0, 2};
    AchievementUpdateHelper::UpdateLevelAchievements();
    EXPECT_EQ(manager->reports, (std::vector<Progress>{{{"3star", 2}, {"completedlevels", 4}}}));
}

TEST_F(MapReportTest, MissionKeysCarryTheRunningControllersMap) {
    // No scene is loaded in this test, so the 03 in the keys comes from the controller's mapID,
    // formatted with two digits.
    Controller(1, 1, 0, {});
    auto* missions = engine::GameObject::Create("Missions")->AddComponent<RecordingMissionManager>();
    MissionUpdateHelper::UpdateUpgradeKitchenOrInterior();
    MissionUpdateHelper::UpdateEarnedCoin(75);
    EXPECT_EQ(missions->reports, (std::vector<Progress>{{{"Map03_upgrade", 1}}, {{"Map03_earnCoin", 75}}}));
}

TEST_F(FeederReportsTest, WithoutARunningLevelTheMapReportsAreLoggedAndDropped) {
    // The manager is present and the level controller is not, so the missing controller is what
    // makes the reports drop.
    auto* manager = engine::GameObject::Create("Map")->AddComponent<RecordingAchievementManager>();
    AchievementUpdateHelper::UpdateUpgradeStars();
    AchievementUpdateHelper::UpdateLevelAchievements();
    EXPECT_TRUE(manager->reports.empty());
    EXPECT_TRUE(Logs().Contains("AchievementUpdateHelper: A GamePlayController is required to perform update"));
}

// ---------------------------------------------------------------------------------------------
// The main menu's totals

class GeneralDataCollecterTest : public FeederReportsTest {
protected:
    static void SaveMap(int map, int completed, int stars, int threeStarLevels) {
        MapInfo info(40);
        info.CompletedLevelCount = completed;
        info.TotalStarCount = stars;
        // The index is the number of stars, so the first entry holds the levels still without any
        // and the last those with three. The four entries need not add up to 40, nor agree with
        // the star total; each test sets just the figures it is about.
        info.StarCountForLevels = {40 - completed, 0, 0, threeStarLevels};
        SaveManager::SaveMapInfo(SaveManager::MapText(map), "main", info);
    }
    RecordingGeneralAchievementManager* Start() {
        auto* general = engine::GameObject::Create("General")->AddComponent<RecordingGeneralAchievementManager>();
        // Created after the manager, and given one frame to start, so its reports have somewhere
        // to go. Saved maps, purchases and the sign-in must be written before Start is called.
        engine::GameObject::Create("Collecter")->AddComponent<GeneralDataCollecter>();
        Frame();
        return general;
    }
};

TEST_F(GeneralDataCollecterTest, TheMainMenuStartReportsEveryTotalInItsOrder) {
    SaveManager::SaveIsMapPurchased("Map01", true);
    SaveManager::SaveIsMapPurchased("Map03", true);
    // Map 4 is owned but has no saved progress, so it adds to unlockedMap and to nothing else.
    SaveManager::SaveIsMapPurchased("Map04", true);
    SaveMap(1, 40, 119, 5);  // every level, not every star
    SaveMap(3, 40, 120, 2);
    SaveMap(7, 40, 120, 9);  // not owned: no 3-star levels counted
    SaveManager::SetSignedIn(true);
    RecordingGeneralAchievementManager* general = Start();
    // Maps 1, 3 and 7 have all 40 levels completed, giving compMap 3, owned or not. Maps 3 and 7
    // reach 120 stars, three for each of 40 levels, giving comp3StarMap 2. The last total adds 5
    // from map 1 and 2 from map 3 and leaves out the 9 of map 7.
    EXPECT_EQ(general->reports, (std::vector<Progress>{{{"compMap", 3}},
                                                       {{"comp3StarMap", 2}},
                                                       {{"unlockedMap", 3}},
                                                       {{"loginfacebook", 1}},
                                                       {{"diff3Star", 7}}}));
    EXPECT_EQ(general->saves, 5) << "each report is saved";
    EXPECT_TRUE(Logs().Contains("Completed Map Counts  3"));
    EXPECT_EQ(GeneralDataCollecter::instance->gameObject().name, "Collecter");
}

TEST_F(GeneralDataCollecterTest, MapOnesThreeStarLevelsCountEvenWithoutItsPurchaseMark) {
    SaveMap(1, 10, 25, 4);
    RecordingGeneralAchievementManager* general = Start();
    EXPECT_EQ(general->reports.back(), (Progress{{"diff3Star", 4}}));
    // The missing purchase mark still shows in this total: map 1 is not counted as unlocked
    // although its three-star levels are.
    EXPECT_EQ(general->reports[2], (Progress{{"unlockedMap", 0}}));
    for (const Progress& report : general->reports) EXPECT_FALSE(report.contains("loginfacebook")) << "not signed in";
}

// ---------------------------------------------------------------------------------------------
// The kitchen's reports, as the rewards library joins them

TEST_F(MapReportTest, AServedPlateReportsItselfAndEachItemOnItAndStaysUnsavedUntilTheLevelEnds) {
    Controller(1, 1, 0, {});
    auto* general = engine::GameObject::Create("General")->AddComponent<RecordingGeneralAchievementManager>();
    auto* missions = engine::GameObject::Create("Missions")->AddComponent<RecordingMissionManager>();
    const FoodTypeData plate{FoodType_Part1::Plate, FoodType_Part2::_0};
    const FoodTypeData pide{FoodType_Part1::Food, FoodType_Part2::_0};
    const FoodTypeData butter{FoodType_Part1::Ingredient, FoodType_Part2::_0};
    // One event reaches two managers: the map's goals under plain keys and the missions under keys
    // with the map prefix. The test subscribes nothing itself and relies on handlers already
    // joined to GoalReports.
    GoalReports::OnItemsServed.Invoke({plate, pide, butter});
    EXPECT_EQ(manager->reports,
              (std::vector<Progress>{{{"serve_Plate_0", 1}}, {{"serve_Food_0", 1}}, {{"serve_Ingredient_0", 1}}}));
    EXPECT_EQ(manager->saves, 0) << "in-level reports wait for the level's end";
    EXPECT_EQ(missions->reports, (std::vector<Progress>{{{"Map03_serve_Plate_0", 1}}, {{"Map03_serve_Food_0", 1}},
                                                        {{"Map03_serve_Ingredient_0", 1}}}));
    EXPECT_TRUE(general->reports.empty()) << "no drink";

    // A drink is the one kind of item here that also reaches the general manager.
    GoalReports::OnItemsServed.Invoke({FoodTypeData{FoodType_Part1::Drink, FoodType_Part2::_0}});
    EXPECT_EQ(general->reports, (std::vector<Progress>{{{"servedDrink", 1}}}));

    // The end of the level is what saves the map's reports, once for everything gathered since the
    // start. The same four counts are also passed on whole to the general manager.
    GoalReports::OnLevelProgress.Invoke({{"3star", 1}, {"served", 3}, {"nonserved", 0}, {"completedlevels", 2}});
    EXPECT_EQ(manager->saves, 1);
    EXPECT_EQ(general->reports.back(), (Progress{{"3star", 1}, {"served", 3}, {"nonserved", 0}, {"completedlevels", 2}}));
}
}  // namespace
