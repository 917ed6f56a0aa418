// The double-coin offer on the shipped level result: its draining bar, the press that shows a
// rewarded video, the second payment of the level's coins with the count-up to double and the
// stamp, the pop-ups without a video, and an early close that gives the offer back.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/Time.h"
#include "engine/host/NetworkReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/RestartMenu.h"
#include "menus/TopMenuManager.h"
#include "menus/fixtures/LevelSceneFixture.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/screens/DoubleCoinButton.h"
#include "support/UiTestDriver.h"
#include "support/game/ScriptedAds.h"

namespace {

// The result window's path, ending in a slash so that child names can be appended directly.
constexpr const char* kResult = "Level/MenuCanvas/RestartMenu/RestartWindow/";
// A quarter of a second is exact in binary floating point, so sums of steps gather no rounding
// error and the timings below land on whole frames.
constexpr float kStep = 0.25f;

// Plays the end of a real level and then drives the offer frame by frame in fixed steps. The
// scripted ads decide how a video ends, and the offer is judged by what the player would see
// (button, bar, opacity, total and stamp) and by the saved coins, reports and errors. A test
// scripts the ending before it calls Press, because the video ends within that call.
class DoubleCoinButtonTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        LoadLevel();
        ads = ScriptedAds::Start();
        offer = Component<DoubleCoinButton>(std::string(kResult) + "DoubleCoinButton");
        ASSERT_NE(offer, nullptr);
        total = Component<engine::Text>(
            std::string(kResult) + "VerticalContainer/HorizontalContainer/TotalContainer/InfoBoxTotal/ValueText");
        // Ends the waiting loop in FinishLevel, which would otherwise not know when the level is
        // over.
        GamePlayController::OnEndOfGame += [this] { ended = true; };
        AnalyticsBroadcaster::DelegateLogCustomError += [this](AnalyticsBroadcaster::ErrorSeverity severity,
                                                               const std::string& text) {
            // The severity goes in front as a number, so one string comparison covers both, as in
            // "3 Video ad fails to load! ...".
            errors.push_back(std::to_string(int(severity)) + " " + text);
        };
        // A round starting balance makes each payment readable: 1000 plus 125 from the level is
        // 1125, and doubled 1250.
        SaveManager::SetCoinCount(1000);
    }
    void TearDown() override {
        LevelSceneFixture::TearDown();
        // The reachability and the time scale are static, so they are set back for the next test.
        engine::NetworkReachability::Set(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }

    // The level ended with these coins; frames until the result offers the double coins.
    void FinishLevel(int stars, int orders, int tips) {
        EndLevelWith(stars, orders, tips, 4, 4);
        // At most 40 steps, or 10 seconds, so a level that never ends fails the test instead of
        // hanging it.
        for (int i = 0; i < 40 && !ended; ++i) Frame(kStep);
        ASSERT_TRUE(ended);
        // Runs out without an assertion, because a failed level rightly never makes an offer; the
        // tests check Offered themselves.
        for (int i = 0; i < 40 && !Offered(); ++i) Frame(kStep);
    }
    bool Offered() const { return offer->gameObject().activeInHierarchy(); }
    bool Pressable() const { return offer->GetComponent<engine::Button>()->interactable(); }
    float Opacity() const { return offer->GetComponent<engine::Image>()->color.a; }
    float Bar() const { return offer->barFillImage->fillAmount(); }
    // Frames until the bar has drained its first step (its first frame draws it full).
    bool DrainStarts() {
        // Gives up after 8 steps, or 2 seconds, if the bar stays full.
        for (int i = 0; i < 8 && Bar() >= 1.0f; ++i) Frame(kStep);
        return Bar() < 1.0f;
    }
    bool Stamped() const { return offer->times2Text->activeInHierarchy(); }
    // A tap of the offer, and the frame in which a scripted video ends.
    void Press() {
        engine::UiTestDriver ui([this] { Frame(kStep); });
        // The ASSERT leaves only this helper when the tap fails.
        ASSERT_TRUE(ui.TapObject(&offer->gameObject()));
        Frame(kStep);
    }
    // Frames until the total reads the text; false after seconds.
    bool TotalReaches(const std::string& text, float seconds) {
        // Checks the text before each step, so it stops on the very frame in which the text
        // appears and the stamp can still be seen at its start.
        for (float t = 0.0f; t < seconds && total->text != text; t += kStep) Frame(kStep);
        return total->text == text;
    }
    std::string HeaderCoins() const {
        engine::Text* text = Component<engine::Text>("Level/MenuCanvas/TopMenu/ButtonHolder/CoinContainerButton/CoinText");
        return text ? text->text : "none";
    }

    std::shared_ptr<ScriptedAdMediation> ads;
    DoubleCoinButton* offer = nullptr;
    engine::Text* total = nullptr;
    bool ended = false;
    std::vector<std::string> errors;
};

TEST_F(DoubleCoinButtonTest, TheOfferEndsWhenItsBarRunsOut) {
    FinishLevel(2, 100, 25);
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(Pressable());
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_GT(Bar(), 0.9f);
    ASSERT_TRUE(DrainStarts());
    // One step of 0.25 s has drained already, so this makes 2.5 of 5 seconds, or half the bar. The
    // tolerance of 0.06 is a little more than the 0.05 that one step takes.
    Run(2.25f, kStep);
    EXPECT_NEAR(Bar(), 0.5f, 0.06f) << "it drains over 5 s";
    EXPECT_TRUE(Pressable());
    // Brings the total to 5.25 seconds, one step past the end.
    Run(2.75f, kStep);
    EXPECT_FALSE(Pressable()) << "empty after 5 s";
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EXPECT_FLOAT_EQ(Opacity(), DoubleCoinButton::ConsumedOpacity);
    EXPECT_EQ(ads->Count("ShowRewardedAd test-rewarded"), 0) << "no ad was asked for";
}

TEST_F(DoubleCoinButtonTest, AFailedLevelOffersNothing) {
    // No stars means a failed level: it earned 40 coins, yet there is no offer to double them.
    FinishLevel(0, 40, 0);
    EXPECT_FALSE(Offered());
}

TEST_F(DoubleCoinButtonTest, AWatchedVideoPaysTheLevelsCoinsAgainAndCountsTheTotalToDouble) {
    ads->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    FinishLevel(2, 100, 25);
    ASSERT_EQ(SaveManager::GetCoinCount(), 1125) << "the level end paid once";
    Run(1.0f, kStep);  // the header has counted up
    ASSERT_EQ(HeaderCoins(), "1,125");
    // Clears what the level's end recorded, so that the exact comparisons below see only what the
    // press caused.
    analytics.clear();
    goals->reports.clear();
    missions->reports.clear();

    Press();
    EXPECT_FALSE(Pressable()) << "the press ends the offer";
    EXPECT_EQ(ads->Count("ShowRewardedAd test-rewarded"), 1);
    // The coins are paid at once; the count-up that follows is only for show.
    EXPECT_EQ(SaveManager::GetCoinCount(), 1250);
    EXPECT_EQ(goals->Reported("earnedCoin"), 125);
    EXPECT_TRUE(missions->reports.empty()) << "daily missions are not fed";
    EXPECT_EQ(analytics, (std::vector<std::string>{"Watch_Video/Double_Coin/1", "earn Double_Coin/Map01_Level02/Coin/125"}));
    EXPECT_TRUE(Logs().Contains("VelmoraGames: Double-Coin has clicked"));
    EXPECT_TRUE(Logs().Contains("VelmoraGames: Double-Coin has taken"));

    EXPECT_EQ(total->text, "125");
    EXPECT_FALSE(Stamped());
    // Halfway through the count the total has to be strictly between 125 and 250.
    Run(0.5f, kStep);
    EXPECT_NE(total->text, "125") << "counting";
    EXPECT_NE(total->text, "250");
    EXPECT_EQ(HeaderCoins(), "1,125") << "the header waits for the count";
    ASSERT_TRUE(TotalReaches("250", 2.0f));
    EXPECT_TRUE(Stamped());
    engine::RectTransform* stamp = engine::RectTransform::Of(*offer->times2Text.Get());
    // The stamp appears larger than its final size and shrinks to it, which the checks a second
    // later confirm.
    EXPECT_GT(stamp->sizeDelta.x, DoubleCoinButton::StampToSize);
    Run(1.0f, kStep);
    EXPECT_FLOAT_EQ(stamp->sizeDelta.x, DoubleCoinButton::StampToSize);
    EXPECT_FLOAT_EQ(stamp->sizeDelta.y, DoubleCoinButton::StampToSize);
    Run(0.5f, kStep);
    // The header moves only after the count is over, although the coins were saved long before.
    EXPECT_EQ(HeaderCoins(), "1,250");
}

TEST_F(DoubleCoinButtonTest, NoCoinsStillCountAndStamp) {
    ads->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    FinishLevel(1, 0, 0);
    analytics.clear();
    Press();
    EXPECT_EQ(SaveManager::GetCoinCount(), 1000);
    EXPECT_EQ(analytics, (std::vector<std::string>{"Watch_Video/Double_Coin/1", "earn Double_Coin/Map01_Level02/Coin/0"}));
    // The total reads "0" before and after, so only the stamp shows that the count has run its
    // course.
    EXPECT_FALSE(Stamped());
    Run(2.0f, kStep);
    EXPECT_EQ(total->text, "0");
    EXPECT_TRUE(Stamped());
}

struct RoundingCase {
    int earnings;
    std::vector<std::string> steps;  // the count, frame by frame, after its first step
    friend void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.earnings << " coins earned"; }
};

class DoubleCoinRoundingTest : public DoubleCoinButtonTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(DoubleCoinRoundingTest, TheCountShowsWholeNumbersWithHalvesToTheEvenNeighbour) {
    const RoundingCase& c = GetParam();
    ads->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    FinishLevel(3, c.earnings, 0);
    Press();
    std::vector<std::string> shown;
    // 12 steps are 3 seconds, enough for the whole count.
    for (int i = 0; i < 12; ++i) {
        Frame(kStep);
        // Frames that still show the starting number are skipped, so a delay before the count
        // doesn't matter. Collecting stops at the expected length, because the final number stays
        // on display and would be added again and again.
        if (total->text != std::to_string(c.earnings) && (shown.empty() || shown.size() < c.steps.size()))
            shown.push_back(total->text);
    }
    EXPECT_EQ(shown, c.steps);
}

// The total grows evenly over four steps. From 3 to 6 it passes 3.75, 4.5, 5.25 and 6, shown as 4,
// 4, 5, 6. From 5 the half is 7.5 and becomes 8, and from 7 it is 10.5 and becomes 10. Rounding
// halves up would give 5 and 11 in the first and last case.
INSTANTIATE_TEST_SUITE_P(Counts, DoubleCoinRoundingTest,
                         ::testing::Values(RoundingCase{3, {"4", "4", "5", "6"}},
                                           RoundingCase{5, {"6", "8", "9", "10"}},
                                           RoundingCase{7, {"9", "10", "12", "14"}}),
                         [](const ::testing::TestParamInfo<RoundingCase>& info) {
                             return "Earnings" + std::to_string(info.param.earnings);
                         });

TEST_F(DoubleCoinButtonTest, AVideoClosedBeforeItsEndGivesTheOfferBackWithItsTimeLeft) {
    ads->rewardedEnding = ScriptedAdMediation::Ending::ClosedEarly;
    FinishLevel(2, 100, 25);
    ASSERT_TRUE(DrainStarts());
    Run(2.0f, kStep);
    Press();  // pressed with about half the bar left
    EXPECT_TRUE(Pressable()) << "unlocked on the early close";
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    // Measured after the press, since the frames of the tap may drain the bar a little further;
    // hence the wide tolerance.
    const float left = Bar();
    EXPECT_NEAR(left, 0.5f, 0.11f);
    EXPECT_EQ(SaveManager::GetCoinCount(), 1125) << "nothing paid";
    EXPECT_TRUE(Logs().Contains("VelmoraGames: Failed to take Double-Coin"));
    // The bar's share times 5 is the number of seconds left. Stopping 0.75 s short finds the offer
    // still open, and one more second takes it 0.25 s past the end.
    Run(left * 5.0f - 0.75f, kStep);
    EXPECT_TRUE(Pressable());
    Run(1.0f, kStep);
    EXPECT_FALSE(Pressable()) << "the bar ran out in the time it had left";

    // A video would now pay if the press got through, so the unchanged balance shows that the
    // ended offer ignored it.
    ads->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    Press();
    EXPECT_EQ(SaveManager::GetCoinCount(), 1125) << "an ended offer is not pressed";
}

TEST_F(DoubleCoinButtonTest, ASecondRewardEventForTheVideoPaysOnce) {
    FinishLevel(2, 100, 25);
    Press();
    // No ending is scripted here; the test sends the video's events by hand in order to repeat the
    // reward before the video is hidden.
    ads->DisplayRewarded();
    ads->Reward();
    ads->Reward();
    ads->HideRewarded();
    EXPECT_EQ(SaveManager::GetCoinCount(), 1250);
    EXPECT_FALSE(Pressable());
}

TEST_F(DoubleCoinButtonTest, WithTheTesterSwitchOffThePressPaysAtOnce) {
    FinishLevel(2, 100, 25);
    Cheater* panel = engine::GameObject::Create("Cheater")->AddComponent<Cheater>();
    panel->CheaterOptions.EnableAds = false;
    Frame(kStep);  // the panel's own start (its one-time grant)
    // Read after the panel's first frame, because its grant changes the balance and the usual 1125
    // no longer holds.
    const int before = SaveManager::GetCoinCount();
    Press();
    EXPECT_EQ(SaveManager::GetCoinCount(), before + 125);
    EXPECT_EQ(ads->Count("ShowRewardedAd test-rewarded"), 0);
}

// What the network reports, and the pop-up and logged reason that should follow from it.
struct NoVideoCase {
    const char* name;
    bool online;
    std::string popUp;
    std::string reason;
    friend void PrintTo(const NoVideoCase& c, std::ostream* os) { *os << c.name; }
};

class DoubleCoinNoVideoTest : public DoubleCoinButtonTest, public ::testing::WithParamInterface<NoVideoCase> {};

TEST_P(DoubleCoinNoVideoTest, WithoutAVideoThePressSaysWhyAndTheOfferIsGone) {
    const NoVideoCase& c = GetParam();
    // Set before the level ends, so the offer and the press see the same network state.
    engine::NetworkReachability::Set(std::make_shared<engine::FixedNetworkReachability>(c.online));
    ads->rewardedReady = false;
    FinishLevel(2, 100, 25);
    Press();
    SettleMenus();
    EXPECT_EQ(Top(), c.popUp);
    // Comparing the whole list also shows that the press logged exactly one error.
    EXPECT_EQ(errors, std::vector<std::string>{"3 Video ad fails to load! Method Call From: DoubleCoin Reason: " + c.reason});
    EXPECT_FALSE(Pressable());
    EXPECT_EQ(SaveManager::GetCoinCount(), 1125);
}

// No video is ready in either case. Offline the reason is still "NoInternet", so the missing
// network takes precedence over the missing ad.
INSTANTIATE_TEST_SUITE_P(Network, DoubleCoinNoVideoTest,
                         ::testing::Values(NoVideoCase{"Online", true, "NoAdsPopup", "IsNotReady"},
                                           NoVideoCase{"Offline", false, "NoInternetPopup", "NoInternet"}),
                         [](const ::testing::TestParamInfo<NoVideoCase>& info) { return std::string(info.param.name); });

}  // namespace
