// The end of a level: the result screen, the saved stars, statistics and progress, the
// achievement feed and the analytics of the level end.
#include <algorithm>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/ProgressInfo.h"
#include "data/SaveManager.h"
#include "engine/core/Runtime.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"

namespace {

class EndOfLevelTest : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        analytics = std::make_unique<AnalyticsLog>();
        k = StartedKitchen();
        // A saved count of 2 makes both outcomes visible: it stays 2 after a lost level and
        // becomes 3 after a first pass or an improved star result.
        progress.PlayCountForExp = 2;
        SaveManager::SaveProgressInfo(progress);
    }

    // Returns the record the controller itself works on, so a change made through this reference
    // before the level ends goes into the result. It needs a live data manager.
    LevelUnlockInfo& Unlock() { return *k.controller->dataManager->levelUnlockInfo; }
    MapInfo& Info() { return *k.controller->dataManager->mapInfo; }
    // Looks through the recorded event names, so it stays true once the event was raised, until
    // the list is cleared.
    bool Ended() const {
        const auto names = k.events->Names();
        return std::find(names.begin(), names.end(), "OnEndOfGame") != names.end();
    }

    // Plays level `level` to its end with the given outcome and waits for the result screen.
    void Finish(int level, int stars, int earnings = 150, int served = 2) {
        StartLevelInFrame(k, level);
        // The outcome is written after the level start and straight onto the controller; no
        // customers are served for it.
        k.controller->finalStarCount = stars;
        k.controller->totalEarnings = earnings;
        k.controller->customersServed = served;
        // With 12.5 on the clock the level end reports 37.5 as Time_Left, as the lost level test
        // checks.
        k.controller->gameTime = 12.5f;
        // A test may finish two levels in a row. Without this, the OnEndOfGame of the first would
        // end the wait for the second at once.
        k.events->raises.clear();
        k.controller->EndOfTheGame();
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(FramesUntil([&] { return Ended(); }, 60));
    }
    // Marks levels as passed with the stars given, as earlier plays would have left them.
    void Passed(std::initializer_list<std::pair<int, int>> levelStars) {
        // The completed count is taken from the length of the list, whatever the star values are.
        // TotalStarCount and StarCountForLevels are left alone, so right after this call they
        // don't yet match the stars.
        for (auto [level, stars] : levelStars) Unlock().LevelStars[static_cast<size_t>(level)] = stars;
        Info().CompletedLevelCount = static_cast<int>(levelStars.size());
    }
    std::shared_ptr<MapInfo> SavedMain() { return SaveManager::GetMapInfo("Map01", "main"); }
    std::shared_ptr<LevelUnlockInfo> SavedUnlock() { return SaveManager::GetLevelUnlockInfo("Map01"); }
    std::shared_ptr<ProgressInfo> SavedProgress() { return SaveManager::GetProgressInfo(); }
    // Turns each Level_Replay event into its goal and play count, such as "ToPass 3", in the order
    // they were sent.
    std::vector<std::string> Replays() const {
        std::vector<std::string> lines;
        for (const auto& e : analytics->events)
            if (e.name == "Level_Replay")
                lines.push_back(e.texts.at("Goal_Star_Count") + " " + std::to_string(static_cast<int>(e.value)));
        return lines;
    }

    Kitchen k;
    // This is the copy written in SetUp. The level end shows up in SavedProgress, not here.
    ProgressInfo progress;
    std::unique_ptr<AnalyticsLog> analytics;
};

// No stars means no pass: the play count goes from 3 to 4, and served customers and money are
// added, but completed levels and PlayCountForExp stay as they were.
TEST_F(EndOfLevelTest, LostLevelCountsThePlayAndTheStatisticsOnly) {
    Unlock().PlayCountForStar[2] = 3;
    Finish(2, 0, 80, 1);

    const auto unlock = SavedUnlock();
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->LevelStars[2], 0);
    EXPECT_EQ(unlock->PlayCountForStar[2], 4);
    const auto main = SavedMain();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->TotalServedCustomers, 1);
    EXPECT_EQ(main->EarnedMoney, 80);
    EXPECT_EQ(main->CompletedLevelCount, 0);
    // Slot n counts the levels with n stars, so the four slots add up to the 40 levels of the map
    // when each star value is in range.
    EXPECT_EQ(main->StarCountForLevels, (std::vector<int>{40, 0, 0, 0}));
    EXPECT_EQ(SavedProgress()->PlayCountForExp, 2);

    // Index 2 is Level03 in the event names, which count from one.
    EXPECT_EQ(analytics->Summary(), (std::vector<std::string>{"Level_Start Map01_Level03", "Level_End Map01_Level03"}));
    const auto* end = analytics->Find("Level_End");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->value, 80.0f);
    EXPECT_EQ(end->numbers, (AnalyticsBroadcaster::NumericParams{
                                {"Successful_Customers", 1.0}, {"Failed_Customers", 2.0}, {"Time_Left", 37.5}}));
    EXPECT_FALSE(end->hasTexts);
    EXPECT_TRUE(analytics->numericProperties.empty());

    ASSERT_EQ(k.achievements->reports.size(), 1u);
    EXPECT_EQ(k.achievements->reports[0],
              (AchievementManager::Progress{{"3star", 0}, {"served", 1}, {"nonserved", 2}, {"completedlevels", 0}}));
    EXPECT_EQ(k.achievements->saves, 1);
    // The account-wide list gets the same numbers as the map's own list, and each is saved once.
    ASSERT_EQ(k.general->reports.size(), 1u);
    EXPECT_EQ(k.general->reports[0], k.achievements->reports[0]);
    EXPECT_EQ(k.general->saves, 1);
}

// Level 0 with 3 stars and level 1 with 1 star give 2 completed levels, 4 stars and 38 levels left
// in slot 0.
TEST_F(EndOfLevelTest, WonFirstPassRecountsTheMapAndResetsThePlayCount) {
    Passed({{0, 3}});
    Unlock().PlayCountForStar[1] = 2;
    Finish(1, 1);

    const auto unlock = SavedUnlock();
    EXPECT_EQ(unlock->LevelStars[1], 1);
    EXPECT_EQ(unlock->PlayCountForStar[1], 0);
    const auto main = SavedMain();
    EXPECT_EQ(main->CompletedLevelCount, 2);
    EXPECT_EQ(main->TotalStarCount, 4);
    EXPECT_EQ(main->StarCountForLevels, (std::vector<int>{38, 1, 0, 1}));
    const auto saved = SavedProgress();
    EXPECT_EQ(saved->CompletedLevelCounts[0], 2);
    EXPECT_EQ(saved->TotalStarCounts[0], 4);
    EXPECT_EQ(saved->PlayCountForExp, 3);

    // Two earlier plays and this one make 3. The count is reported before it is reset, which is
    // why the saved value above is 0.
    EXPECT_EQ(Replays(), std::vector<std::string>{"ToPass 3"});
    ASSERT_EQ(analytics->numericProperties.size(), 1u);
    EXPECT_EQ(analytics->numericProperties[0],
              (AnalyticsBroadcaster::NumericParams{{"Map01_Completed_Levels", 2.0},
                                                   {"Map01_Earned_Money", 150.0},
                                                   {"Map01_Total_Stars", 4.0},
                                                   {"Map01_Served_Customers", 2.0}}));
    ASSERT_EQ(analytics->textProperties.size(), 1u);
    EXPECT_EQ(analytics->textProperties[0], (AnalyticsBroadcaster::StringParams{{"Map01_Level01_Passed", "true"}}))
        << "named with the zero-based index";
    // Two completed levels don't fill a group of five, so no progress event is due.
    EXPECT_EQ(analytics->Find("Progress_Info"), nullptr);
    EXPECT_EQ(k.achievements->reports[0].at("completedlevels"), 2);
    EXPECT_EQ(k.achievements->reports[0].at("3star"), 1);
}

// Four earlier levels and this one make five. With no snapshot to subtract, the event carries the
// full totals: 1 + 1 + 2 + 1 + 1 = 6 stars, 20 + 3 = 23 customers and 500 + 100 = 600 coins.
TEST_F(EndOfLevelTest, FifthCompletedLevelReportsTheLastFiveAgainstAnEmptySnapshot) {
    Passed({{0, 1}, {1, 1}, {2, 2}, {3, 1}});
    Info().TotalServedCustomers = 20;
    Info().EarnedMoney = 500;
    Info().SpentCoinsToItemUpgrade = 300;
    Info().UpgradedItemCount = 2;
    ASSERT_FALSE(SaveManager::GetMapInfo("Map01", "prev"));
    Finish(4, 1, 100, 3);

    const auto* progressInfo = analytics->Find("Progress_Info");
    ASSERT_NE(progressInfo, nullptr);
    EXPECT_EQ(progressInfo->item, "Map01_Level01_to_05");
    EXPECT_EQ(progressInfo->value, 600.0f);
    EXPECT_EQ(progressInfo->numbers, (AnalyticsBroadcaster::NumericParams{{"Completed_Levels", 5.0},
                                                                          {"Earned_Stars", 6.0},
                                                                          {"Served_Customers", 23.0},
                                                                          {"Coins_Item_Upg", 300.0},
                                                                          {"Diamonds_Item_Upg", 0.0},
                                                                          {"Coins_Slot_Upg", 0.0},
                                                                          {"Diamonds_Slot_Upg", 0.0},
                                                                          {"Item_Upgrades", 2.0},
                                                                          {"Slot_Upgrades", 0.0}}));
    const auto summary = analytics->Summary();
    // Gives the position of a line in the order of sending, to show that the progress event goes
    // out before the replay event.
    const auto at = [&](const std::string& line) { return std::find(summary.begin(), summary.end(), line) - summary.begin(); };
    EXPECT_LT(at("Progress_Info Map01_Level01_to_05"), at("Level_Replay Map01_Level05"));
    EXPECT_EQ(*SaveManager::GetMapInfo("Map01", "prev"), *SavedMain()) << "the snapshot is now the main record";
}

TEST_F(EndOfLevelTest, TheNextFiveAreReportedAgainstTheSnapshot) {
    // Nine levels with one star each; the tenth, with two, fills the second group of five and
    // brings the total to 11.
    Passed({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}});
    MapInfo snapshot(40);
    snapshot.CompletedLevelCount = 5;
    // Five levels with one star each are the snapshot's 5 stars, so 11 - 5 = 6 is reported.
    snapshot.StarCountForLevels = {35, 5, 0, 0};
    snapshot.EarnedMoney = 400;
    SaveManager::SaveMapInfo("Map01", "prev", snapshot);
    Finish(9, 2, 100, 3);
    const auto* progressInfo = analytics->Find("Progress_Info");
    ASSERT_NE(progressInfo, nullptr);
    EXPECT_EQ(progressInfo->item, "Map01_Level06_to_10");
    EXPECT_EQ(progressInfo->numbers.at("Earned_Stars"), 6.0) << "11 stars now, 5 in the snapshot";
}

// One earlier play and this one give "ToPass 2". The pass resets the count, so the three-star goal
// reached in the same play is reported with 0.
TEST_F(EndOfLevelTest, FirstPassWithThreeStarsReportsToPassThenForThreeStarsWithNone) {
    Unlock().PlayCountForStar[0] = 1;
    Finish(0, 3);
    EXPECT_EQ(Replays(), (std::vector<std::string>{"ToPass 2", "For3Stars 0"}));
    EXPECT_EQ(SavedUnlock()->LevelStars[0], 3);
}

// The level was already passed, so the play count isn't reset: 4 + 1 = 5 is both reported and
// saved.
TEST_F(EndOfLevelTest, ImprovingAPassedLevelRecountsButIsNoNewPass) {
    Passed({{0, 2}});
    Unlock().PlayCountForStar[0] = 4;
    Finish(0, 3);
    EXPECT_EQ(Replays(), std::vector<std::string>{"For3Stars 5"});
    EXPECT_TRUE(analytics->textProperties.empty()) << "no _Passed";
    EXPECT_EQ(SavedUnlock()->PlayCountForStar[0], 5);
    EXPECT_EQ(SavedMain()->StarCountForLevels, (std::vector<int>{39, 0, 0, 1}));
    EXPECT_EQ(SavedProgress()->PlayCountForExp, 3);
}

TEST_F(EndOfLevelTest, ReplayingAThreeStarLevelChangesNoCount) {
    Passed({{0, 3}});
    // Passed doesn't set the star total, so it is written by hand to agree with the one three-star
    // level.
    Info().TotalStarCount = 3;
    Unlock().PlayCountForStar[0] = 0;
    Finish(0, 2, 70, 3);
    EXPECT_EQ(SavedUnlock()->PlayCountForStar[0], 0);
    EXPECT_EQ(SavedUnlock()->LevelStars[0], 3);
    EXPECT_EQ(SavedMain()->TotalStarCount, 3) << "no recount";
    EXPECT_EQ(SavedMain()->EarnedMoney, 70) << "but the statistics grow and are saved";
    EXPECT_TRUE(Replays().empty());
}

// One passed level is no group of five, so this event comes from finishing the last index, 39.
// Completed_Levels is then 40 even though a single level has stars, and Earned_Stars is 1.
TEST_F(EndOfLevelTest, FirstPassOfTheLastLevelReportsTheMapsEnd) {
    Finish(39, 1);
    const auto* end = analytics->Find("Progress_Info");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->item, "Map01_End");
    EXPECT_EQ(end->numbers.at("Completed_Levels"), 40.0);
    EXPECT_EQ(end->numbers.at("Earned_Stars"), 1.0);
}

// The 7 is skipped in each total: levels 1 and 2 give 2 completed levels and 2 + 1 = 3 stars. The
// slots add up to 39, since the skipped level is in none of them.
TEST_F(EndOfLevelTest, AStarValueOutOfRangeIsLoggedAndLeftOut) {
    Passed({{0, 7}, {1, 2}});
    Finish(2, 1);
    EXPECT_TRUE(Logs().Contains(
        "GamePlayController: There is a nonacceptable value in LevelUnlockInfo - LevelStars element0"));
    const auto main = SavedMain();
    EXPECT_EQ(main->CompletedLevelCount, 2);
    EXPECT_EQ(main->TotalStarCount, 3);
    EXPECT_EQ(main->StarCountForLevels, (std::vector<int>{37, 1, 1, 0}));
}

// A saved record shorter than the map keeps the new result instead of writing past its end.
TEST_F(EndOfLevelTest, AShortSavedStarListGrowsToHoldTheLevel) {
    // With three entries, index 5 lies past the end. The list must grow to six so that the result
    // has a place, and the gap is logged.
    Unlock().LevelStars.resize(3);
    Unlock().PlayCountForStar.resize(3);
    Finish(5, 2);
    const auto unlock = SavedUnlock();
    ASSERT_EQ(unlock->LevelStars.size(), 6u);
    EXPECT_EQ(unlock->LevelStars[5], 2);
    EXPECT_TRUE(Logs().Contains("GamePlayController: LevelUnlockInfo.LevelStars has no entry 5"));
}

TEST_F(EndOfLevelTest, LevelUpPathWritesNothingUntilTheResult) {
    StartLevelInFrame(k, 0);
    k.controller->finalStarCount = 1;
    k.controller->levelUpInGame = true;
    k.controller->levelUpCoin = 200;
    k.controller->levelUpDiamond = 3;
    k.controller->EndOfTheGame();
    // Thirty frames give a delayed save or report time to appear before the checks that nothing
    // was written.
    Frames(30);
    EXPECT_EQ(SavedUnlock()->LevelStars[0], 0);
    EXPECT_EQ(SavedUnlock()->PlayCountForStar[0], 0);
    EXPECT_TRUE(k.achievements->reports.empty());

    // The flag has to be cleared before the second call, which then takes the normal path to the
    // result. The single report at the end shows that the first call sent none.
    k.controller->levelUpInGame = false;
    k.controller->EndOfTheGame();
    ASSERT_TRUE(FramesUntil([&] { return Ended(); }, 60));
    EXPECT_EQ(SavedUnlock()->LevelStars[0], 1);
    EXPECT_EQ(k.achievements->reports.size(), 1u);
}

// The result must not be lost when the level ends while a screen change still runs.
TEST_F(EndOfLevelTest, ALevelEndingDuringAScreenChangeStillSavesAndShowsItsResult) {
    StartLevelInFrame(k, 0);
    k.menus->ShowScreen(k.menus->GetScreen("PauseMenu"), 0.5f);
    // Makes sure that the change to the pause menu is still running when the level ends; otherwise
    // the test would cover only the ordinary case.
    ASSERT_TRUE(k.menus->menuChangeLock);
    k.controller->finalStarCount = 2;
    k.controller->EndOfTheGame();
    ASSERT_TRUE(FramesUntil([&] { return Ended(); }, 60));
    EXPECT_EQ(k.menus->CurrentScreen()->name(), "RestartMenu");
    EXPECT_EQ(SavedUnlock()->LevelStars[0], 2);
}

TEST_F(EndOfLevelTest, WithoutTheResultScreenTheResultIsStillSaved) {
    // The screen is looked up first because taking the game object of a missing one would go
    // through a null pointer.
    engine::GameObject* screen = k.menus->GetScreen("RestartMenu") ? &k.menus->GetScreen("RestartMenu")->gameObject() : nullptr;
    ASSERT_NE(screen, nullptr);
    engine::Destroy(screen);
    Frame();
    StartLevelInFrame(k, 0);
    k.controller->finalStarCount = 1;
    k.controller->EndOfTheGame();
    // No frames run between the call and this check: with no screen to wait for, the event is
    // raised and the result saved within the call.
    EXPECT_TRUE(Ended());
    EXPECT_EQ(SavedUnlock()->LevelStars[0], 1);
    EXPECT_TRUE(Logs().Contains("GamePlayController: The screen RestartMenu is missing"));
}

TEST_F(EndOfLevelTest, MissingAchievementListsAreLogged) {
    engine::Destroy(k.achievements);
    Frame();
    Finish(0, 1);
    EXPECT_TRUE(Logs().Contains("GamePlayController: AchievementManager is missing in the map!"));
    EXPECT_EQ(k.general->reports.size(), 1u) << "the account-wide list is still fed";

    engine::Destroy(k.general);
    Frame();
    // Drops the line logged by the first level, so the count below covers the second level alone.
    // Both lists are gone by then, and each logs the same line, which makes two.
    Logs().Clear();
    Finish(1, 1);
    const auto& lines = Logs().Entries();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& e) { return e.line == "GamePlayController: AchievementManager is missing in the map!"; }),
              2);
}

}  // namespace
