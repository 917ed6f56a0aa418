// The level result "RestartMenu": the level's coins go into the saved wallet at once, the
// earnings, tips and total count up one after another, then the header and the buttons follow.
#include <algorithm>
#include <string>

#include "data/SaveManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/RestartMenu.h"
#include "menus/TopMenuManager.h"
#include "menus/fixtures/LevelSceneFixture.h"
#include "presentation/StarFull.h"
#include "presentation/StarManager.h"

namespace {

class RestartMenuTest : public LevelSceneFixture {
protected:
    RestartMenu* result = nullptr;
    // Negative until the level has ended; FinishLevel waits for the change, and RunToAfterEnd
    // counts its seconds from this moment.
    float endTime = -1.0f;

    void SetUp() override {
        LevelSceneFixture::SetUp();
        LoadLevel();
        result = Find("Level/MenuCanvas/RestartMenu")->GetComponent<RestartMenu>();
        ASSERT_NE(result, nullptr);
        GamePlayController::OnEndOfGame += [this] { endTime = engine::Time::time(); };
        // The known balance that the wallet checks build on: a level that pays 480 + 120 must
        // leave 1600.
        SaveManager::SetCoinCount(1000);
    }

    // A level of the shipped map played to its end with these results, from its in-level screen.
    void FinishLevel(int stars, int orders, int tips, int served, int customers) {
        EndLevelWith(stars, orders, tips, served, customers);
        // The end of the level may come some frames after EndLevelWith, so up to 20 frames run
        // until the handler from SetUp has noted the time. No frame runs after that, so a test
        // starts right at the level's end.
        for (int i = 0; i < 20 && endTime < 0.0f; ++i) Frame();
        ASSERT_GE(endTime, 0.0f) << "the result screen came up and the level ended";
    }
    // Frames until the game clock is at seconds after the level's end.
    void RunToAfterEnd(float seconds) {
        while (engine::Time::time() < endTime + seconds) Frame();
    }
    std::string Value(const engine::Ref<engine::Text>& text) const { return text->text; }
    // An empty list would count as unlocked, because all_of is true for no elements; the first
    // test therefore checks that there are three buttons. A reference that is not set counts as
    // locked.
    bool ButtonsUnlocked() const {
        return std::all_of(result->navigationButtons.begin(), result->navigationButtons.end(),
                           [](const auto& b) { return b && b->interactable(); });
    }
    int LitStars() const {
        int lit = 0;
        // The argument true brings in inactive stars as well, and activeSelf then picks the lit
        // ones by their own flag, whatever their parents' state.
        for (StarFull* star : result->starManager->gameObject().GetComponentsInChildren<StarFull>(true))
            if (star->gameObject().activeSelf()) ++lit;
        return lit;
    }
};

TEST_F(RestartMenuTest, AWonLevelPaysAtOnceThenCountsOrdersTipsAndTotalInTurn) {
    FinishLevel(2, 480, 120, 3, 4);
    EXPECT_EQ(Top(), "RestartMenu");
    EXPECT_EQ(SaveManager::GetCoinCount(), 1600) << "the wallet grows before any count";
    // The header still shows the old balance although the wallet already holds 1600; it catches up
    // only after the counts.
    EXPECT_EQ(TopMenuManager::Instance()->coinText->text, "1,000");
    ASSERT_EQ(result->navigationButtons.size(), 3u);
    EXPECT_FALSE(ButtonsUnlocked());

    // Each checkpoint falls between two counts: at 1.3 s the earnings are complete and the tips
    // still at 0, at 2.5 s the tips are complete and the total still at 0. Counts that overlapped
    // or ran in another order would fail here.
    RunToAfterEnd(1.3f);
    EXPECT_EQ(Value(result->earningsText), "480");
    EXPECT_EQ(Value(result->tipsText), "0");
    EXPECT_EQ(Value(result->servedCustomerText), "3");
    // Lost customers are the rest of the level's customers: 4 came, 3 were served, 1 was lost.
    EXPECT_EQ(Value(result->lostCustomerText), "1");
    RunToAfterEnd(2.5f);
    EXPECT_EQ(Value(result->tipsText), "120");
    EXPECT_EQ(Value(result->totalEarningsText), "0");
    EXPECT_FALSE(ButtonsUnlocked());
    RunToAfterEnd(3.75f);
    EXPECT_EQ(Value(result->totalEarningsText), "600");
    EXPECT_TRUE(ButtonsUnlocked()) << "after the total, about 3.6 s after the level's end";
    RunToAfterEnd(4.8f);
    EXPECT_EQ(TopMenuManager::Instance()->coinText->text, "1,600") << "the header counted up";
    EXPECT_EQ(LitStars(), 2);
    EXPECT_EQ(result->levelCompletedText->text, "Level 2 completed!");
}

TEST_F(RestartMenuTest, AWonLevelApplaudsFeedsTheGoalsAndLogsTheEarnings) {
    FinishLevel(2, 480, 120, 3, 4);
    // No frame has run since the level's end, so the sounds, reports and log lines checked here
    // must be out by then and not wait for the counts.
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "UI_Applause"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Coin_Calculation"), sounds.end());
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), "earn End_Game/Map01_Level02/Coin/600"), analytics.end());
    // Goals, missions and analytics get the sum of orders and tips, 480 + 120 = 600, not the
    // orders alone.
    EXPECT_EQ(goals->Last("earnedCoin"), 600);
    EXPECT_EQ(goals->Last("lostCustomers"), 1);
    ASSERT_FALSE(missions->reports.empty());
    EXPECT_EQ(missions->reports.back(), (MissionManager::Progress{{"Map01_earnCoin", 600}}));
    for (const char* line : {"VelmoraGames: In-Game Earnings: 480", "VelmoraGames: Tip Earnings: 120",
                             "VelmoraGames: Total Earnings: 600", "VelmoraGames: Served Customer: 3",
                             "VelmoraGames: Lost Customer: 1"})
        EXPECT_TRUE(Logs().Contains(line)) << line;
}

TEST_F(RestartMenuTest, ALostLevelDarkensTheRibbonButStillPays) {
    // No stars makes the level lost, yet its 50 coins are paid: 1000 + 50 = 1050.
    FinishLevel(0, 50, 0, 1, 4);
    EXPECT_EQ(SaveManager::GetCoinCount(), 1050);
    EXPECT_EQ(result->levelCompletedText->text, "Level 2 failed");
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "UI_Applause"), sounds.end());
    // Taken at the level's end as the reference for the fade: the ribbon must be darker than this
    // after 1 s and near its final shade after 2.5 s.
    const float whiteRed = result->redRibbon->color.r;
    RunToAfterEnd(1.0f);
    EXPECT_LT(result->redRibbon->color.r, whiteRed);
    RunToAfterEnd(2.5f);
    // 70 / 255 is about 0.27, so with the tolerance red may lie between about 0.19 and 0.35.
    EXPECT_NEAR(result->redRibbon->color.r, 70.0f / 255.0f, 0.08f);
    EXPECT_NEAR(result->redRibbon->color.b, 70.0f / 255.0f, 0.08f);
    EXPECT_EQ(LitStars(), 0);
    RunToAfterEnd(4.0f);
    EXPECT_TRUE(ButtonsUnlocked());
}

TEST_F(RestartMenuTest, ShowingTheScreenAgainStartsFromZero) {
    FinishLevel(3, 300, 30, 4, 4);
    RunToAfterEnd(4.0f);
    // Another screen has to come up in between, so that RestartMenu is really shown anew; by now
    // its counts have run to the end and would be visible if they were not reset.
    menus->ShowScreen(menus->GetScreen("MainMenu(LevelMenu)"), 0.0f);
    Frame();
    menus->ShowScreen(menus->GetScreen("RestartMenu"), 0.0f);
    Frame();
    EXPECT_EQ(Value(result->earningsText), "0");
    EXPECT_EQ(Value(result->totalEarningsText), "0");
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(ButtonsUnlocked());
    // 1000 + 300 + 30 = 1330; a second payment on showing the screen again would make it 1660.
    EXPECT_EQ(SaveManager::GetCoinCount(), 1330) << "the coins entered the wallet once";
}

}  // namespace
