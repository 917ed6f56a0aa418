// The head-up display of a level: coins and stars against the goals, experience and the
// level-up reward, and the wallet header strip by level event.
#include <string>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "menus/fixtures/LevelSceneFixture.h"
#include "presentation/StarFull.h"
#include "presentation/StarManager.h"

namespace {

// Starts each test with a loaded level. PrepareLevel then sets the level and its first goal, and
// the tests drive the display through its own methods and read back both the saved state and what
// is shown.
class MenuManagerTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        LoadLevel();
    }

    int LitStars() const {
        int lit = 0;
        // Searches inactive objects too and counts those switched on; a dark star is an inactive
        // StarFull.
        for (StarFull* star : hud->coinBar->gameObject().GetComponentsInChildren<StarFull>(true))
            if (star->gameObject().activeSelf()) ++lit;
        return lit;
    }
    std::string CoinText() const { return hud->inGameTotalCoinText->text; }
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
};

TEST_F(MenuManagerTest, StarsFollowTheCoinsAcrossTheGoals) {
    // The first level of the shipped map has the ratios 1.3 and 1.6.
    struct Case {
        int coins;
        int stars;
    };
    // With a goal of 100 the stars fall at 100, 130 and 160. The cases sit on each goal and one
    // coin below it, so reaching a goal exactly must count.
    for (Case c : {Case{99, 0}, Case{100, 1}, Case{129, 1}, Case{130, 2}, Case{159, 2}, Case{160, 3}, Case{200, 3}}) {
        SCOPED_TRACE(c.coins);
        // The star count is set back and the level prepared again, so that no case starts with the
        // stars of the one before.
        level->finalStarCount = 0;
        PrepareLevel(0, 100.0f);
        ASSERT_FLOAT_EQ(hud->secondStarGoalMoney, 130.0f);
        ASSERT_FLOAT_EQ(hud->totalGoalMoney, 160.0f);

        hud->SetTotalInGameCoin(1.0f, 0, c.coins);
        // The star count is settled at once, before any frame has run; the lit stars and the
        // number follow with the one-second count.
        EXPECT_EQ(level->finalStarCount, c.stars);
        Run(2.0f);
        EXPECT_EQ(LitStars(), c.stars);
        EXPECT_EQ(CoinText(), std::to_string(c.coins));
    }
}

TEST_F(MenuManagerTest, StarsOfTheCoinBarSitAtTheGoalsAlongIt) {
    PrepareLevel(0, 100.0f);
    // 315 units of bar, full at the third goal.
    const float expected[] = {315.0f / 1.6f, 315.0f / 1.6f * 1.3f, 315.0f};
    auto holders = hud->coinBar->gameObject().GetComponentsInChildren<StarFull>(true);
    ASSERT_EQ(holders.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(holders[i]->gameObject().parent()->transform().localPosition.x, expected[i]);
}

TEST_F(MenuManagerTest, FallingCoinsClearTheStarsAboveTheNewCount) {
    PrepareLevel(0, 1000.0f);
    // The goals are now 1000, 1300 and 1600, so 1350 coins light two stars and the drop to 1250
    // must put one out again.
    hud->SetTotalInGameCoin(1.0f, 0, 1350);
    Run(2.0f);
    ASSERT_EQ(LitStars(), 2);

    hud->SetTotalInGameCoin(1.0f, 1350, 1250);
    EXPECT_EQ(level->finalStarCount, 1);
    Run(2.0f);
    EXPECT_EQ(LitStars(), 1);
    EXPECT_EQ(CoinText(), "1250");
}

TEST_F(MenuManagerTest, StarRatiosBelowOneFallBackToTheDefaults) {
    // SetLevelInfo comes first because it supplies the level info that the next line spoils.
    // GameStartMenu then works out the goals from it.
    level->dataManager->SetLevelInfo(0);
    level->dataManager->levelInfo->secondStarRatio = 0.9f;
    level->goalMoney = 1000.0f;
    hud->GameStartMenu();
    EXPECT_TRUE(Logs().Contains("Cannot read starMultiplier Value from Data. Star Data is set back to default values!"));
    // One bad ratio resets both: the second goal uses 1.1 and the third 1.2, although only the
    // second ratio was changed.
    EXPECT_FLOAT_EQ(hud->secondStarGoalMoney, 1100.0f);
    EXPECT_FLOAT_EQ(hud->totalGoalMoney, 1200.0f);
}

TEST_F(MenuManagerTest, TheCoinCountRunsOnGameTimeAndEndsOnTheNewTotal) {
    PrepareLevel(0, 100.0f);
    hud->SetTotalInGameCoin(1.0f, 0, 80);
    Run(0.5f);
    const int halfway = std::stoi(CoinText());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 80);

    // A time scale of 0 stands for a paused level. The count must hold its number and go on from
    // there once the scale is back at 1.
    engine::Time::SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_EQ(std::stoi(CoinText()), halfway) << "a paused level counts nothing";

    engine::Time::SetTimeScale(1.0f);
    Run(1.0f);
    EXPECT_EQ(CoinText(), "80");
    // The bar is only required to come close to 80 / 160 = 0.5, while the number must be exact.
    EXPECT_NEAR(hud->coinBar->fillAmount(), 80.0f / 160.0f, 0.06f);
}

TEST_F(MenuManagerTest, TheLevelUpRewardDependsOnTheLevelReached) {
    struct Case {
        int newLevel;
        int coins;
        int diamonds;
        bool milestone;
    };
    // The cases sit on both sides of the steps: up to level 3, from 4, from 11 and from 31. Of the
    // levels tried, 5, 10 and 20 send the extra milestone event, while 15 and 30 do not.
    for (Case c : {Case{1, 200, 3, false}, Case{3, 200, 3, false}, Case{4, 500, 5, false}, Case{5, 500, 5, true},
                   Case{10, 500, 5, true}, Case{11, 1000, 7, false}, Case{15, 1000, 7, false},
                   Case{20, 1000, 7, true}, Case{30, 1000, 7, false}, Case{31, 2000, 8, false}}) {
        SCOPED_TRACE(c.newLevel);
        SaveManager::SetCoinCount(100);
        SaveManager::SetDiamondCount(1);
        SaveManager::SetExperienceLevel(c.newLevel);
        // The play count of 4 must appear in the events and be 0 afterwards, so it has to be read
        // before it is reset.
        CommonDataManager::Instance->commonProgressInfo->PlayCountForExp = 4;
        analytics.clear();

        hud->GiveLevelUpReward();
        EXPECT_EQ(SaveManager::GetCoinCount(), 100 + c.coins);
        EXPECT_EQ(SaveManager::GetDiamondCount(), 1 + c.diamonds);
        EXPECT_EQ(level->levelUpCoin, c.coins);
        EXPECT_EQ(level->levelUpDiamond, c.diamonds);
        EXPECT_EQ(SaveManager::GetProgressInfo()->PlayCountForExp, 0);
        const std::string item = engine::Format("ExpLevel_{0:D2}", c.newLevel);
        // The whole list is compared, so the order counts too: coins, diamonds, the level-up event
        // and, at a milestone, one more. Level 5 is written as ExpLevel_05.
        std::vector<std::string> expected{engine::Format("earn Level_Up/{0}/Coin/{1}", item, c.coins),
                                          engine::Format("earn Level_Up/{0}/Diamond/{1}", item, c.diamonds),
                                          "Level_Up/" + item + "/4"};
        if (c.milestone) expected.push_back(engine::Format("Level_Up_To_{0:D2}/{1}/4", c.newLevel, item));
        EXPECT_EQ(analytics, expected);
    }
}

TEST_F(MenuManagerTest, ALevelOfZeroPaysNothingAndSaysSo) {
    // The balance is set to a known value, so that any payment for the invalid level 0 would show.
    SaveManager::SetCoinCount(100);
    SaveManager::SetExperienceLevel(0);
    hud->GiveLevelUpReward();
    EXPECT_TRUE(Logs().Contains("There is something wrong with currentExperience Level : 0"));
    EXPECT_EQ(SaveManager::GetCoinCount(), 100);
    EXPECT_EQ(level->levelUpCoin, 0);
}

TEST_F(MenuManagerTest, ALevelUpSavesTheRestAndThePaymentBeforeTheBarMoves) {
    const int goal = CommonDataManager::Instance->GetExperienceValue(1);
    const int nextGoal = CommonDataManager::Instance->GetExperienceValue(2);
    SaveManager::SetExperienceLevel(1);
    SaveManager::SetExperiencePoints(goal - 10);
    SaveManager::SetCoinCount(0);
    PrepareLevel(0, 100.0f);

    // The points pass the goal by 15, so the level rises to 2 and 15 points remain. All saves are
    // checked before a frame runs: leaving during the animation must not lose the level or the 200
    // coins.
    hud->SetTotalExperience(goal - 10, goal + 15, true);
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 2);
    EXPECT_EQ(SaveManager::GetExperiencePoints(), 15);
    EXPECT_EQ(SaveManager::GetCoinCount(), 200);
    EXPECT_EQ(goals->Last("reachedLevel"), 2);
    EXPECT_EQ(goals->Reported("earnedCoin"), 200);

    // The bar moves in two legs, first to the full bar of the old level, then from empty to the
    // rest. After 1.1 seconds the new level is shown, after 2.3 the bar stands at 15 of the next
    // goal.
    Run(0.5f);
    EXPECT_GT(hud->experienceBar->fillAmount(), float(goal - 10) / float(goal)) << "running to the full bar";
    Run(0.6f);
    EXPECT_EQ(hud->experienceLevelText->text, "2");
    Run(1.2f);
    EXPECT_EQ(hud->experienceNumberText->text, engine::Format("15/{0}", nextGoal));
    EXPECT_NEAR(hud->experienceBar->fillAmount(), 15.0f / float(nextGoal), 1e-4f);
}

TEST_F(MenuManagerTest, ExperienceBelowTheGoalIsSavedAtOnceAndShownOverASecond) {
    const int goal = CommonDataManager::Instance->GetExperienceValue(1);
    SaveManager::SetExperienceLevel(1);
    PrepareLevel(0, 100.0f);
    hud->SetTotalExperience(10, 40, false);
    // Saved before the first frame, while the number and the bar take about a second to arrive.
    EXPECT_EQ(SaveManager::GetExperiencePoints(), 40);
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 1);
    Run(1.2f);
    EXPECT_EQ(hud->experienceNumberText->text, engine::Format("40/{0}", goal));
    EXPECT_NEAR(hud->experienceBar->fillAmount(), 40.0f / float(goal), 1e-4f);
}

TEST_F(MenuManagerTest, TheCountingNumberIsWrittenAgainWhenSomethingElseWroteTheText) {
    const int goal = CommonDataManager::Instance->GetExperienceValue(1);
    SaveManager::SetExperienceLevel(1);
    PrepareLevel(0, 100.0f);
    hud->SetTotalExperience(40, 40, false);  // a count that stands still for its second
    Run(0.2f);
    EXPECT_EQ(hud->experienceNumberText->text, engine::Format("40/{0}", goal));
    // The counted value stays at 40, so a display that wrote only on a change of number would
    // leave this foreign text standing.
    hud->experienceNumberText->text = "0/0";
    Run(0.1f);
    EXPECT_EQ(hud->experienceNumberText->text, engine::Format("40/{0}", goal));
    hud->SetTotalExperience(40, 41, false);
    Run(1.2f);
    EXPECT_EQ(hud->experienceNumberText->text, engine::Format("41/{0}", goal));
}

TEST_F(MenuManagerTest, TheHeaderStripFollowsTheLevelEvents) {
    struct Case {
        const char* name;
        GamePlayController::GamePlayEvent* event;
        bool strip;
        bool sides;
    };
    // The events run one after the other on the same level, so their order matters: end comes
    // after quit and must switch the side parts off again.
    for (Case c : {Case{"start", &GamePlayController::OnGameStart, false, false},
                   Case{"pause", &GamePlayController::OnGamePause, true, false},
                   Case{"resume", &GamePlayController::OnGameResume, false, false},
                   Case{"quit", &GamePlayController::OnGameQuit, true, true},
                   Case{"end", &GamePlayController::OnEndOfGame, true, false}}) {
        SCOPED_TRACE(c.name);
        c.event->Invoke();
        ASSERT_EQ(Shown("Level/MenuCanvas/TopMenu"), c.strip);
        // With the strip hidden its sides cannot be seen, so their own flags are left unchecked.
        if (!c.strip) continue;
        EXPECT_EQ(Shown("Level/MenuCanvas/TopMenu/LeftTopMenu"), c.sides);
        EXPECT_EQ(Shown("Level/MenuCanvas/TopMenu/RightTopMenu"), c.sides);
    }
}

}  // namespace
