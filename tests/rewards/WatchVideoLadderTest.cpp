/*
 * Plays the ladder of three reward videos on a hand-built menu, with a fixed wall clock and
 * scripted ads. A test first sets the saved opening date and step, the ad ending or the network
 * state, and then calls Build, so that the panel starts from them. Watch presses a step, while
 * Wait and Reopen move the clock on or build the menu again. The checks compare which steps can be
 * pressed, the countdown, the badge, the saved balances and the analytics lines. The pointers to
 * the ladder, timer and steps belong to the current canvas and are renewed by each Build.
 */
#include <ostream>
#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "engine/host/NetworkReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/TimeSpan.h"
#include "menus/MenuSystem.h"
#include "presentation/CountDownTimer.h"
#include "rewards/fixtures/RewardObjects.h"
#include "rewards/screens/WatchVideoButton.h"
#include "rewards/screens/WatchVideoMainButton.h"
#include "rewards/screens/WatchVideoManager.h"
#include "support/game/ScriptedAds.h"

using engine::DateTime;

namespace {

// One in the afternoon leaves room to set the clock back three hours within the same day.
const DateTime kNow(2024, 3, 15, 13, 0, 0);

class WatchVideoLadderTest : public RewardObjectsFixture {
protected:
    void SetUp() override {
        RewardObjectsFixture::SetUp();
        // The clock is pinned after the base setup and before any menu exists, so dates computed
        // in Build start from kNow.
        SetLocalNow(kNow);
    }

    // The main-menu entry with its badge, and the panel with three steps and its countdown.
    void Build() {
        // The two pop-ups are the screens that the tests without a video expect to find on top.
        MenuCanvas({"NoAdsPopup", "NoInternetPopup"});
        engine::GameObject* entry = Child(canvas, "WatchVideoMainButton");
        TextChild(Child(Child(entry, "IconHolder"), "NotificationParentObject"), "Count");
        entry->AddComponent<WatchVideoMainButton>();
        engine::GameObject* panel = Child(canvas, "WatchVideoPanel");
        // The panel sleeps while the step fields are wired and the manager is added. Activating it
        // earlier would wake the steps with null buttons and texts.
        panel->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = Child(panel, "Step" + std::to_string(i));
            WatchVideoButton* step = go->AddComponent<WatchVideoButton>();
            engine::GameObject* buttonObject = Child(go, "Button");
            buttonObject->AddComponent<engine::Image>();
            step->watchButton = buttonObject->AddComponent<engine::Button>();
            step->coinField = Child(go, "CoinField");
            step->coinText = TextChild(step->coinField.Get(), "Amount");
            step->diamondField = Child(go, "DiamondField");
            step->diamondText = TextChild(step->diamondField.Get(), "Amount");
            step->checkMark = Child(go, "Check");
            step->checkMark->AddComponent<engine::Image>();
            // The vector keeps ladder order, so an index here is the same as the saved step index.
            steps.push_back(step);
        }
        engine::GameObject* countdown = Child(panel, "Countdown");
        timer = countdown->AddComponent<CountDownTimer>();
        timer->timerText = TextChild(countdown, "Text");
        ladder = panel->AddComponent<WatchVideoManager>();
        panel->SetActive(true);
        canvas->AddComponent<MenuSystem>();
        Frame(kFrame);
    }

    static void SaveLadder(const DateTime& opens, int index) {
        // The opening time is stored in its binary form and the tests read it back with
        // FromBinary. Both keys have to be written before Build.
        SaveManager::SetWatchVideoDate(opens.ToBinary());
        SaveManager::SetWatchVideoIndex(index);
    }

    // Which steps can be pressed, as "100" for the first one only.
    std::string Open() const {
        std::string open;
        for (WatchVideoButton* step : steps) open += step->watchButton->interactable() ? '1' : '0';
        return open;
    }
    bool Badge() const { return canvas->Find("WatchVideoMainButton/IconHolder/NotificationParentObject")->activeSelf(); }
    bool CountdownShown() const { return timer->gameObject().activeSelf(); }
    void Watch(int step) {
        // The click is invoked directly, so nothing here checks that the button can be pressed.
        // The frames that follow give the scripted ad time to end.
        steps[step]->watchButton->onClick.Invoke();
        Settle(0.6f);
    }
    // The wall clock moves on, and game time with it (a little more: the countdown's
    // one-second waits each end on a frame).
    void Wait(double minutes) {
        // The clock jumps by the whole wait first and the frames follow. Five minutes play 300 *
        // 1.15 + 3 = 348 seconds of game time in steps of 0.1.
        AdvanceMinutes(minutes);
        for (double t = 0; t < minutes * 60 * 1.15 + 3; t += 0.1) Frame(0.1f);
    }
    // The panel is left and opened again later.
    void Reopen(double minutesLater) {
        // The old canvas gets a frame to go away, and its step pointers are dropped before Build
        // fills the vector again. A negative argument sets the clock back.
        engine::Destroy(canvas);
        Frame(kFrame);
        steps.clear();
        AdvanceMinutes(minutesLater);
        Build();
    }
    std::string Top() const { return Menus()->CurrentScreen() ? Menus()->CurrentScreen()->name() : "none"; }

    WatchVideoManager* ladder = nullptr;
    CountDownTimer* timer = nullptr;
    std::vector<WatchVideoButton*> steps;
};

TEST_F(WatchVideoLadderTest, AFirstStartOpensTheFirstStepAtOnceWithItsBadge) {
    Build();
    EXPECT_EQ(Open(), "100");
    EXPECT_FALSE(CountdownShown());
    EXPECT_TRUE(Badge());
    EXPECT_EQ(canvas->Find("WatchVideoMainButton/IconHolder/NotificationParentObject/Count")->GetComponent<engine::Text>()->text, "1");
    // The amounts shown are the ones the claims pay later: 750 coins, 1000 coins, then one diamond
    // with the coin field hidden.
    EXPECT_EQ(steps[0]->coinText->text, "750");
    EXPECT_EQ(steps[1]->coinText->text, "1000");
    EXPECT_EQ(steps[2]->diamondText->text, "1");
    EXPECT_FALSE(steps[2]->coinField->activeSelf());
    EXPECT_TRUE(steps[2]->diamondField->activeSelf());
}

// One rung of the ladder: the balances expected after its claim, the minutes until the following
// step opens, and the index saved for it.
struct StepCase {
    int index;
    int coins;
    int diamonds;
    double waitMinutes;
    int next;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << "step " << c.index; }
};

class WatchVideoStepTest : public WatchVideoLadderTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(WatchVideoStepTest, AWatchedStepPaysSavesAtOnceAndOpensTheNextAfterItsWait) {
    const StepCase step = GetParam();
    // Opened a minute ago, the step is already due and still far from the day after which the
    // ladder falls back to its start.
    SaveLadder(kNow.AddMinutes(-1), step.index);
    ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    Build();
    ASSERT_TRUE(steps[step.index]->watchButton->interactable());
    // Lines logged while the menu was built are drained here, so the later comparison sees only
    // those of the claim.
    TakeAnalytics();
    Watch(step.index);
    EXPECT_EQ(SaveManager::GetCoinCount(), step.coins);
    EXPECT_EQ(SaveManager::GetDiamondCount(), step.diamonds);
    EXPECT_EQ(SaveManager::GetWatchVideoIndex(), step.next);
    // The wait counts from the claim at 13:00, not from the saved opening at 12:59: step 0 gives
    // 13:05, and step 2 gives 13:00 on the next day.
    EXPECT_EQ(DateTime::FromBinary(SaveManager::GetWatchVideoDate()), kNow.AddMinutes(step.waitMinutes));
    // A step pays in one currency, so a coin amount of zero means diamonds. Step 2 logs "earn
    // Watch_Video/Button_02/Diamond/1".
    const std::string currency = step.coins ? "Coin" : "Diamond";
    EXPECT_EQ(TakeAnalytics(),
              (std::vector<std::string>{"custom Watch_Video/Direct_Reward/1",
                                        "earn Watch_Video/Button_0" + std::to_string(step.index) + "/" + currency + "/" +
                                            std::to_string(step.coins ? step.coins : step.diamonds)}));
    // A claim closes all three steps, the next one included, until the countdown ends.
    EXPECT_EQ(Open(), "000");
    EXPECT_TRUE(CountdownShown());
    EXPECT_TRUE(steps[step.index]->checkMark->activeSelf());
    EXPECT_FALSE(Badge());
}

// The last step waits 24 * 60 = 1440 minutes and wraps the index back to 0.
INSTANTIATE_TEST_SUITE_P(Steps, WatchVideoStepTest,
                         ::testing::Values(StepCase{0, 750, 0, 5, 1}, StepCase{1, 1000, 0, 5, 2},
                                           StepCase{2, 0, 1, 24 * 60, 0}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.index); });

TEST_F(WatchVideoLadderTest, TheThreeStepsTakeTenMinutesAndTheFourthVideoPays750ADayLater) {
    ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    Build();
    Watch(0);
    Wait(4.9);
    // At 4.9 of the 5 minutes the second step must still be closed. The remaining 0.1 minute opens
    // it without the panel being rebuilt.
    EXPECT_EQ(Open(), "000");
    Wait(0.1);  // the countdown runs out and opens the step
    EXPECT_EQ(Open(), "010");
    EXPECT_FALSE(CountdownShown());
    Watch(1);
    Wait(5);
    Watch(2);
    // 750 + 1000 coins from the first two steps; the third adds only its diamond.
    EXPECT_EQ(SaveManager::GetCoinCount(), 1750);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 1);
    // The reopening falls one minute short of the 1440, and the next call adds that minute. This
    // checks that the wait is also honoured by a newly built panel.
    Reopen(24 * 60 - 1);
    EXPECT_EQ(Open(), "000");
    Reopen(1);
    EXPECT_EQ(Open(), "100");
    Watch(0);
    EXPECT_EQ(SaveManager::GetCoinCount(), 2500);
}

TEST_F(WatchVideoLadderTest, AStepLeftForMoreThanADayAfterItOpenedSendsTheLadderBackToItsFirstStep) {
    // Twenty-five hours is past the one-day limit, while the saved index 1 would otherwise open
    // the second step.
    SaveLadder(kNow.AddHours(-25), 1);
    Build();
    EXPECT_EQ(Open(), "100");
    // The fallback changes the index in memory only. Anything that reads the saved key before the
    // next claim still sees 1.
    EXPECT_EQ(ladder->currentIndex, 0);
    EXPECT_EQ(SaveManager::GetWatchVideoIndex(), 1) << "the keys change at the next claim";
}

TEST_F(WatchVideoLadderTest, AClockSetBackAfterAClaimNeverOpensTheNextStepEarly) {
    ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    Build();
    Watch(0);
    // The clock goes from about 13:00 back to 10:00 while the saved opening stays at 13:05, so the
    // step has roughly three more hours to wait.
    Reopen(-3 * 60);
    EXPECT_EQ(Open(), "000");
    EXPECT_TRUE(CountdownShown());
    EXPECT_FALSE(Badge());
    EXPECT_EQ(SaveManager::GetCoinCount(), 750);
}

TEST_F(WatchVideoLadderTest, AVideoClosedEarlyPaysNothingAndOpensTheStepAgain) {
    ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::ClosedEarly;
    Build();
    Watch(0);
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
    // An unfinished video does not use up the step: it can be pressed again with no countdown in
    // between.
    EXPECT_EQ(Open(), "100");
    EXPECT_TRUE(Logs().Contains("Failed to take Watch Video Reward"));
}

// The network state decides both the pop-up and the reason at the end of the analytics line, so
// each case carries the pair it expects.
struct NoVideoCase {
    const char* name;
    bool online;
    const char* popUp;
    const char* reason;
    friend void PrintTo(const NoVideoCase& c, std::ostream* os) { *os << c.name; }
};

class WatchVideoNoVideoTest : public WatchVideoLadderTest, public ::testing::WithParamInterface<NoVideoCase> {};

TEST_P(WatchVideoNoVideoTest, WithoutAVideoTheStepStaysOpenAndThePopUpSaysWhy) {
    // The network state is set before the menu is built, and this test scripts no ad ending
    // because no video is meant to play.
    engine::NetworkReachability::Set(std::make_shared<engine::FixedNetworkReachability>(GetParam().online));
    Build();
    TakeAnalytics();
    Watch(0);
    EXPECT_EQ(Top(), GetParam().popUp);
    // The full line for the online case ends in "WatchVideo Reason: IsNotReady", so a change to
    // the wording or to the caller's name breaks this check.
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{std::string("error 3/Video ad fails to Load! Method Call From: "
                                                                     "WatchVideo Reason: ") +
                                                         GetParam().reason}));
    EXPECT_EQ(Open(), "100");
}

INSTANTIATE_TEST_SUITE_P(Network, WatchVideoNoVideoTest,
                         ::testing::Values(NoVideoCase{"Online", true, "NoAdsPopup", "IsNotReady"},
                                           NoVideoCase{"Offline", false, "NoInternetPopup", "NoInternet"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
