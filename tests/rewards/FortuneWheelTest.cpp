/*
 * Runs the fortune wheel screen from prize table to payout: how a saved balance shifts the odds,
 * how a slice is drawn, what a paid or video spin charges and pays, and when the video spin is
 * open. Build writes the table and balance, assembles the screen and shows it through the menu
 * stack, so saved dates and scripted ads that must count at start are set before it. Spins then
 * start from button clicks, and Settle lets time pass until the wheel has stopped. The balance
 * falls by the price of a spin and rises by the coin value of its prize.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "menus/MenuSystem.h"
#include "rewards/fixtures/RewardObjects.h"
#include "rewards/screens/FortuneSlice.h"
#include "rewards/screens/FortuneWheelMenu.h"
#include "rewards/screens/FortuneWheelRotater.h"
#include "rewards/screens/RotateButton.h"
#include "support/game/ScriptedAds.h"

using engine::DateTime;

namespace {

// Rows match slices by position, so row 0 belongs to slice 1. Weights are relative shares and need
// not add up to 100.
struct Row {
    int type;  // 0 win, 1 loss
    int coins;
    int diamonds;
    int tickets;
    int weight;
};

// Two wins, a loss and a ticket win: winning weight 50, losing weight 50.
const std::vector<Row> kTable{{0, 100, 0, 0, 30}, {1, 0, 0, 0, 50}, {0, 0, 2, 0, 15}, {0, 0, 0, 3, 5}};

class FortuneWheelTest : public RewardObjectsFixture {
protected:
    void SetUp() override {
        RewardObjectsFixture::SetUp();
        SetLocalNow(DateTime(2024, 3, 15, 13, 0, 0));
        // Four hours before the test clock, which is too recent for the cut that a large balance
        // takes a day after the bonus. Tests can thus build with a balance of 20000 and find it
        // untouched.
        SaveManager::SetDailyBonusDate(DateTime(2024, 3, 15, 9, 0, 0).ToBinary());
    }

    void UseTable(const std::vector<Row>& rows) {
        nlohmann::json list{{"listOfPrizes", nlohmann::json::array()}};
        for (const Row& r : rows)
            list["listOfPrizes"].push_back({{"type", r.type}, {"goldCount", r.coins}, {"diamondCount", r.diamonds},
                                            {"ticketCount", r.tickets}, {"percantageOfChance", r.weight}});
        // The table is served as an asset, so it has to be added before anything loads it. An
        // empty row list still gives a valid document with an empty array.
        Assets().Add("Data/Common/PrizeList", list.dump());
    }

    // The wheel screen with four slices, a 500 x1 and a 1000 x2 button and the video button,
    // shown through the screen stack.
    void Build(const std::vector<Row>& rows = kTable, float balance = 0.0f) {
        UseTable(rows);
        // Table and balance are stored before the data manager and the wheel are created, so both
        // are there for whatever reads them at start.
        SaveManager::SaveFortuneCoinValue(balance);
        engine::GameObject::Create("CommonDataManager")->AddComponent<CommonDataManager>();
        MenuCanvas({"NoCoinsPopupMenu", "NoAdsPopup", "NoInternetPopup"});
        engine::GameObject* screen = Child(canvas, "FortuneWheelMenu");
        screen->SetActive(false);
        engine::GameObject* wheelObject = Child(screen, "Wheel");
        // Four slices are made whatever the number of rows, which lets a test give the wheel fewer
        // rows than slices.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* slice = Child(wheelObject, "Slice" + std::to_string(i + 1));
            // The order of the holders matters: TextsOfSlice is read by index, 0 for coins, 1 for
            // diamonds and 2 for tickets.
            for (const char* holder : {"Coin", "Diamond", "Ticket"}) TextChild(Child(slice, holder), "Amount");
            slice->AddComponent<FortuneSlice>();
        }
        wheel = wheelObject->AddComponent<FortuneWheelRotater>();
        video = Button(screen, "VideoButton");
        remaining = TextChild(screen, "RemainingTime");
        paid = {SpinButton(screen, "Spin500", 500, 1), SpinButton(screen, "Spin1000", 1000, 2)};
        menu = screen->AddComponent<FortuneWheelMenu>();
        menu->rotater = wheel;
        menu->watchVideoButton = video;
        menu->remaningTimeText = remaining;
        screen->SetActive(true);
        // Added once the screens are under the canvas and followed by a frame, so the stack is
        // ready before ShowScreen asks for one by name.
        canvas->AddComponent<MenuSystem>();
        Frame(kFrame);
        Menus()->ShowScreen("FortuneWheelMenu", 0.0f);
        Settle(0.1f);
    }

    static engine::Button* Button(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = Child(parent, name);
        go->AddComponent<engine::Image>();
        TextChild(go, "Label");
        return go->AddComponent<engine::Button>();
    }
    static engine::Button* SpinButton(engine::GameObject* parent, const std::string& name, int cost, int multiplier) {
        engine::Button* button = Button(parent, name);
        engine::GameObject* go = &button->gameObject();
        // Button returns an active object, so it is switched off while the cost and multiplier are
        // set and then on again. RotateButton then starts with its final values, and the cost
        // label shows them.
        go->SetActive(false);
        RotateButton* spin = go->AddComponent<RotateButton>();
        spin->costText = TextChild(go, "Cost");
        spin->coinCost = cost;
        spin->multiplier = multiplier;
        go->SetActive(true);
        return button;
    }

    // Slices store running totals, so each weight is the difference from the slice before. Totals
    // of 30, 80, 95 and 100 give back 30, 50, 15 and 5.
    std::vector<float> Weights() const {
        std::vector<float> weights;
        float before = 0.0f;
        for (const auto& slice : wheel->fortuneSlices) {
            weights.push_back(slice->CumulativeProbability() - before);
            before = slice->CumulativeProbability();
        }
        return weights;
    }
    bool AllLocked() const {
        return !video->interactable() && !paid[0]->interactable() && !paid[1]->interactable();
    }
    std::string Top() const { return Menus()->CurrentScreen() ? Menus()->CurrentScreen()->name() : "none"; }
    // Long enough for a complete spin and its payout, since tests read the final coins and buttons
    // straight after it.
    void SpinToTheEnd() { Settle(4.2f); }

    // These pointers are null until Build has run. The first entry of paid costs 500 and pays
    // once, the second costs 1000 and pays double.
    FortuneWheelRotater* wheel = nullptr;
    FortuneWheelMenu* menu = nullptr;
    engine::Button* video = nullptr;
    engine::Text* remaining = nullptr;
    std::vector<engine::Button*> paid;
};

// ---------------------------------------------------------------------------------------------
// Weights

struct BalanceCase {
    const char* name;
    float balance;
    std::vector<float> weights;
    friend void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }
};

class FortuneWheelWeightsTest : public FortuneWheelTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(FortuneWheelWeightsTest, TheBalanceMovesWeightBetweenWinningAndLosingSlices) {
    Build(kTable, GetParam().balance);
    const std::vector<float> weights = Weights();
    ASSERT_EQ(weights.size(), GetParam().weights.size());
    for (size_t i = 0; i < weights.size(); ++i) EXPECT_NEAR(weights[i], GetParam().weights[i], 1e-3) << "slice " << i + 1;
    EXPECT_NEAR(wheel->totalProbability, 100.0f, 1e-3);
}

// The share moved is the balance over 7500, held within -1 and 1. At -3000 it is 0.4: the losing
// slice gives up 0.4 of its 50, leaving 30, and the winners grow from 50 to 70 in proportion, so
// 30 becomes 42. At 3750 the winners lose half and the losing slice rises to 75. At 20000 the
// share stops at 1, so no weight goes below zero.
INSTANTIATE_TEST_SUITE_P(
    Balances, FortuneWheelWeightsTest,
    ::testing::Values(BalanceCase{"Even", 0.0f, {30, 50, 15, 5}},
                      BalanceCase{"AfterAnUpdate", -3000.0f, {42, 30, 21, 7}},
                      BalanceCase{"HalfAhead", 3750.0f, {15, 75, 7.5f, 2.5f}},
                      BalanceCase{"FullyAhead", 7500.0f, {0, 100, 0, 0}},
                      BalanceCase{"BeyondAhead", 20000.0f, {0, 100, 0, 0}},
                      BalanceCase{"FullyBehind", -7500.0f, {60, 0, 30, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FortuneWheelTest, ASeededDrawFollowsTheWeightsAndNeverPicksASliceOfNoWeight) {
    Build(kTable, -7500.0f);  // the losing slice has no weight left
    // A fixed seed makes the draws repeat from run to run.
    engine::Random::Seed(2024);
    std::map<int, int> drawn;
    const int draws = 20000;
    for (int n = 0; n < draws; ++n) ++drawn[wheel->RandomPartSelectionWithPercentage()];
    EXPECT_EQ(drawn.count(2), 0u);
    EXPECT_EQ(drawn.count(0), 0u);
    // The standard error over 20000 draws is about 0.0035 at a share of 0.60, so a margin of 0.02
    // absorbs chance but still shows a wrong weight.
    EXPECT_NEAR(drawn[1] / double(draws), 0.60, 0.02);
    EXPECT_NEAR(drawn[3] / double(draws), 0.30, 0.02);
    EXPECT_NEAR(drawn[4] / double(draws), 0.10, 0.02);
}

TEST_F(FortuneWheelTest, ARowOfNoWeightIsLoggedAndNeverDrawnAndAMissingRowLeavesItsSliceOut) {
    // Row numbers in the log start at 0 and slice ids at 1, so the weightless row 0 is slice 1.
    // Slice 4 has no row at all, which leaves 2 and 3 as possible results.
    Build({{0, 100, 0, 0, 0}, {1, 0, 0, 0, 10}, {0, 50, 0, 0, 10}});
    EXPECT_TRUE(Logs().Contains("prize row 0 has no weight"));
    EXPECT_TRUE(Logs().Contains("4 slices but 3 prize rows"));
    engine::Random::Seed(1);
    for (int n = 0; n < 2000; ++n) {
        const int id = wheel->RandomPartSelectionWithPercentage();
        ASSERT_TRUE(id == 2 || id == 3) << id;
    }
}

TEST_F(FortuneWheelTest, AnEmptyTableDrawsNothingAndChargesNothing) {
    Build({});
    // Enough for the 500 spin, so a lack of coins cannot be what stops it.
    SaveManager::SetCoinCount(1000);
    // Slice ids start at 1, which leaves 0 free to mean that nothing could be drawn.
    EXPECT_EQ(wheel->RandomPartSelectionWithPercentage(), 0);
    paid[0]->onClick.Invoke();
    Settle(0.2f);
    EXPECT_TRUE(paid[0]->interactable());
    EXPECT_EQ(SaveManager::GetCoinCount(), 1000);
    EXPECT_TRUE(Logs().Contains("FortuneWheelMenu: the wheel has no slice to draw"));
}

// ---------------------------------------------------------------------------------------------
// Spins

TEST_F(FortuneWheelTest, APaidSpinChargesOnceLocksTheButtonsRestsOnTheSliceAndPaysTimesItsMultiplier) {
    // Only slice 3 can come up.
    Build({{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 50, 2, 3, 10}, {1, 0, 0, 0, 0}});
    SaveManager::SetCoinCount(2000);
    TakeAnalytics();
    paid[1]->onClick.Invoke();
    // The price leaves at the click, before the wheel has turned; the prize is added at the end,
    // 50 coins times 2, which makes 1100.
    EXPECT_EQ(SaveManager::GetCoinCount(), 1000);
    EXPECT_TRUE(AllLocked());
    Settle(2.0f);
    EXPECT_TRUE(AllLocked()) << "still turning";
    SpinToTheEnd();
    // The target is four full turns of 360 degrees and two slices of 90 more, 1620 in all, with a
    // negative sign. The rotation is compared without wrapping it into a single turn.
    EXPECT_NEAR(wheel->transform().localRotationZ, FortuneWheelRotater::TargetAngle(4, 3, 4), 0.1f);
    EXPECT_NEAR(FortuneWheelRotater::TargetAngle(4, 3, 4), -1620.0f, 1e-3);
    EXPECT_EQ(SaveManager::GetCoinCount(), 1100);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 4);
    EXPECT_EQ(SaveManager::GetTicketCount(), 6);
    // Diamonds and tickets enter the balance at a coin value, 1500 and 50 each, and after the
    // multiplier: -1000 + 100 + 6000 + 300 = 5400.
    EXPECT_FLOAT_EQ(SaveManager::GetFortuneCoinValue(), -1000.0f + 100.0f + 4 * 1500.0f + 6 * 50.0f);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"earn Fortune_Wheel/Slice_03/Coin/100",
                                                         "earn Fortune_Wheel/Slice_03/Diamond/4",
                                                         "earn Fortune_Wheel/Slice_03/Ticket/6"}));
    EXPECT_TRUE(paid[0]->interactable());
    EXPECT_TRUE(paid[1]->interactable());
}

TEST_F(FortuneWheelTest, ASliceShowsOnlyTheCurrenciesItsRowPays) {
    Build();
    FortuneSlice* ticketSlice = wheel->fortuneSlices[3].Get();
    // The whole holder is hidden, not just its text, so the parent of the amount is what gets
    // checked.
    EXPECT_FALSE(ticketSlice->TextsOfSlice()[0]->transform().parent()->gameObject().activeSelf());
    EXPECT_TRUE(ticketSlice->TextsOfSlice()[2]->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(ticketSlice->TextsOfSlice()[2]->text, "3");
    EXPECT_EQ(paid[1]->gameObject().Find("Cost")->GetComponent<engine::Text>()->text, "1000");
}

TEST_F(FortuneWheelTest, TooFewCoinsShowTheNoCoinsPopUpAndChargeNothing) {
    Build();
    // One coin short of the cheapest spin.
    SaveManager::SetCoinCount(499);
    paid[0]->onClick.Invoke();
    Settle(0.6f);
    EXPECT_EQ(Top(), "NoCoinsPopupMenu");
    EXPECT_EQ(SaveManager::GetCoinCount(), 499);
    // A refused spin must leave the balance alone too, or it would shift the odds of the next one.
    EXPECT_FLOAT_EQ(wheel->coinValue, 0.0f);
    EXPECT_TRUE(paid[0]->interactable());
}

struct CutCase {
    const char* name;
    float balance;
    double minutesSinceBonus;
    float after;
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
};

class FortuneWheelCutTest : public FortuneWheelTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(FortuneWheelCutTest, ABalanceAboveTheThresholdIsHalvedADayAfterTheDailyBonus) {
    // Replaces the date from SetUp, and does so before Build because the cut is made while the
    // screen starts. A negative number of minutes puts the bonus after the current time.
    SaveManager::SetDailyBonusDate(DateTime(2024, 3, 15, 13, 0, 0).AddMinutes(-GetParam().minutesSinceBonus).ToBinary());
    Build(kTable, GetParam().balance);
    EXPECT_FLOAT_EQ(SaveManager::GetFortuneCoinValue(), GetParam().after);
    EXPECT_FLOAT_EQ(wheel->coinValue, GetParam().after);
}

// The balance must be above 7500 and the bonus at least 1440 minutes old. The cut leaves 3750,
// half of the threshold and not half of the 8000 that was saved. One minute less, a balance of
// exactly 7500, or a bonus date in the future leaves the balance as it was.
INSTANTIATE_TEST_SUITE_P(Cuts, FortuneWheelCutTest,
                         ::testing::Values(CutCase{"ADayLater", 8000.0f, 1440, 3750.0f},
                                           CutCase{"AMinuteShort", 8000.0f, 1439, 8000.0f},
                                           CutCase{"AtTheThreshold", 7500.0f, 3000, 7500.0f},
                                           CutCase{"ClockSetBack", 8000.0f, -2000, 8000.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Video spin

struct GateCase {
    const char* name;
    double secondsSinceVideo;  // a negative value: the clock was set back
    bool open;
    const char* text;
    friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class FortuneWheelGateTest : public FortuneWheelTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(FortuneWheelGateTest, TheVideoSpinOpensOnlyMoreThanFortyFiveMinutesAfterTheLast) {
    SaveManager::SetLastFortuneWheelTime(DateTime(2024, 3, 15, 13, 0, 0).AddSeconds(-GetParam().secondsSinceVideo));
    Build();
    EXPECT_EQ(video->interactable(), GetParam().open);
    EXPECT_EQ(remaining->gameObject().activeSelf(), !GetParam().open);
    // The text is compared just while the gate is closed, since the label is hidden once it opens.
    if (!GetParam().open) EXPECT_EQ(remaining->text, GetParam().text);
}

// The wait is 45 minutes less the time since the last video, so one second leaves 00:44:59. At
// exactly 45 minutes the gate is still closed and the label is empty; it takes one second more to
// open. A last video ten minutes in the future lengthens the wait to 00:55:00.
INSTANTIATE_TEST_SUITE_P(Gates, FortuneWheelGateTest,
                         ::testing::Values(GateCase{"ASecondAgo", 1, false, "00:44:59"},
                                           GateCase{"ExactlyFortyFive", 45 * 60, false, ""},
                                           GateCase{"ASecondMore", 45 * 60 + 1, true, ""},
                                           GateCase{"ClockSetBack", -10 * 60, false, "00:55:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FortuneWheelTest, TheCountdownOpensTheVideoSpinWhenItRunsOut) {
    // Two seconds of the wait remain when the screen is built.
    SaveManager::SetLastFortuneWheelTime(DateTime(2024, 3, 15, 13, 0, 0).AddSeconds(-(45 * 60 - 2)));
    Build();
    ASSERT_FALSE(video->interactable());
    // The clock moves first, to 2701 seconds after the last video and so past the limit of 2700.
    // The frames that follow let the countdown run out, and a fresh look at the clock then finds
    // the gate open.
    AdvanceMinutes(3.0 / 60.0);
    Settle(2.5f);
    EXPECT_TRUE(video->interactable());
    EXPECT_FALSE(remaining->gameObject().activeSelf());
}

TEST_F(FortuneWheelTest, AWatchedVideoSpinsOnceSavesItsTimeAndClosesTheGateForFortyFiveMinutes) {
    auto ads = ScriptedAds::Start();
    ads->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    // Slices 2 and 3 have equal weight, one paying 70 coins and one losing, so either may come up.
    Build({{1, 0, 0, 0, 0}, {0, 70, 0, 0, 10}, {1, 0, 0, 0, 10}, {1, 0, 0, 0, 0}}, 0.0f);
    engine::Random::Seed(3);
    TakeAnalytics();
    video->onClick.Invoke();
    EXPECT_TRUE(AllLocked());
    Settle(0.2f);
    // The time is already saved while the wheel is turning, so the wait does not depend on the
    // spin being finished.
    EXPECT_EQ(DateTime::FromBinary(SaveManager::GetLastFortuneWheelTime()), DateTime(2024, 3, 15, 13, 0, 0));
    SpinToTheEnd();
    EXPECT_FALSE(video->interactable());
    EXPECT_EQ(remaining->text, "00:45:00");
    EXPECT_TRUE(paid[0]->interactable());
    const std::vector<std::string> lines = TakeAnalytics();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "custom Watch_Video/Fortune_Wheel/1");
    // Works out the prize from the coins held, so the check is right for either slice. The video
    // spin takes no coins but still lowers the balance by 500.
    const float paidOut = SaveManager::GetCoinCount() == 70 ? 70.0f : 0.0f;
    EXPECT_FLOAT_EQ(SaveManager::GetFortuneCoinValue(), -500.0f + paidOut);
}

TEST_F(FortuneWheelTest, WithNoVideoReadyTheSpinReportsNoInternetAndGivesTheButtonsBack) {
    // No scripted ads are started in this test, which is why no video is ready.
    Build();
    TakeAnalytics();
    video->onClick.Invoke();
    Settle(0.6f);
    EXPECT_EQ(Top(), "NoInternetPopup");
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{
                                   "error 3/Video ad fails to Load! Method Call From: FortuneWheel Reason: NoInternet"}));
    EXPECT_TRUE(video->interactable());
    EXPECT_TRUE(paid[0]->interactable());
}

TEST_F(FortuneWheelTest, AVideoClosedEarlyPaysNothingAndUnlocksTheButtons) {
    ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::ClosedEarly;
    Build();
    video->onClick.Invoke();
    Settle(0.6f);
    EXPECT_EQ(Top(), "FortuneWheelMenu");
    EXPECT_TRUE(video->interactable());
    EXPECT_TRUE(paid[1]->interactable());
    // No time is saved for an unfinished video, so the gate stays open and the player can try
    // again at once.
    EXPECT_EQ(SaveManager::GetLastFortuneWheelTime(), 0);
    EXPECT_FLOAT_EQ(wheel->coinValue, 0.0f);
}

}  // namespace
