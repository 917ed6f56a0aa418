/*
 * Plays the daily bonus pop-up against a saved claim and a set clock, then checks what is paid,
 * saved, shown and reported. A test saves the last claim, builds the menu and lets time pass,
 * because the manager decides at its start and pays about a second later. The saved index counts
 * the days claimed so far: a claim yesterday moves one step on, a longer gap begins again at day
 * one, and a claim today or in the future pays nothing. The tester cases ask CheckBonusSuitability
 * directly, with minutes in place of days.
 */
#include <ostream>
#include <gtest/gtest.h>

#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/util/Format.h"
#include "menus/MenuSystem.h"
#include "rewards/fixtures/RewardObjects.h"
#include "rewards/screens/DailyBonus.h"
#include "rewards/screens/DailyBonusContainer.h"
#include "rewards/screens/DailyBonusManager.h"

using engine::DateTime;

namespace {

class DailyBonusTest : public RewardObjectsFixture {
protected:
    void SetUp() override {
        RewardObjectsFixture::SetUp();
        AddTerms("Day,Day,Gün\n");
        // The day after the 14 March claims that most saved cases use, so those are due for their
        // next step.
        SetLocalNow(DateTime(2024, 3, 15, 13, 0, 0));
    }

    // Yesterday's, today's and two coming tiles in the "DailyBonusMenu" pop-up.
    void BuildMenu(int tiles = 4) {
        canvas = MenuCanvas({"DailyBonusMenu"});
        engine::GameObject* container = Child(canvas->Find("DailyBonusMenu"), "Days");
        for (int k = 0; k < tiles; ++k) {
            // Tile and the label helpers find the tiles by these names, so the two places must
            // change together.
            engine::GameObject* tile = Child(container, "Tile" + std::to_string(k));
            TextChild(Child(tile, "DayNumberContainer"), "DayNumber");
            PriceLabel(tile, "Coins", 0);
            PriceLabel(tile, "Diamonds", 1);
            LockMarker(tile);
            tile->AddComponent<DailyBonus>();
        }
        container->AddComponent<DailyBonusContainer>();
        canvas->AddComponent<MenuSystem>();
        // Added last, once the tiles, their container and the menu system are in place for it to
        // work with.
        manager = canvas->AddComponent<DailyBonusManager>();
    }

    // The index is the number of days already claimed, so saving 3 makes day 4 the next one. The
    // date is stored as the binary form of the local time.
    static void SaveClaim(const DateTime& local, int index) {
        SaveManager::SetDailyBonusDate(local.ToBinary());
        SaveManager::SetBonusIndex(index);
    }

    engine::GameObject* Tile(int k) const { return canvas->Find("DailyBonusMenu/Days/Tile" + std::to_string(k)); }
    std::string Label(int k, const std::string& path) const {
        engine::GameObject* go = Tile(k)->Find(path);
        return go ? go->GetComponent<engine::Text>()->text : "<none>";
    }
    bool Shown(int k, const std::string& path) const { return Tile(k)->Find(path)->activeSelf(); }
    // The start and one second and a little more.
    void StartAndClaim() {
        BuildMenu();
        Settle(1.2f);
    }

    DailyBonusManager* manager = nullptr;
};

// The index is the one saved before the claim; coins and diamonds are what that claim must pay.
struct LadderDay {
    int index;
    int coins;
    int diamonds;
    friend void PrintTo(const LadderDay& c, std::ostream* os) { *os << "day " << c.index; }
};

class DailyBonusLadderTest : public DailyBonusTest, public ::testing::WithParamInterface<LadderDay> {};

TEST_P(DailyBonusLadderTest, TheNextDayPaysItsStepOfTheLadderAndSavesAtOnce) {
    const LadderDay day = GetParam();
    SaveClaim(DateTime(2024, 3, 14, 9, 0, 0), day.index);
    StartAndClaim();
    EXPECT_EQ(SaveManager::GetCoinCount(), day.coins);
    EXPECT_EQ(SaveManager::GetDiamondCount(), day.diamonds);
    EXPECT_EQ(SaveManager::GetBonusIndex(), day.index + 1);
    // The stored date is the moment of the new claim, which is what the following day is measured
    // against.
    EXPECT_EQ(DateTime::FromBinary(SaveManager::GetDailyBonusDate()), DateTime(2024, 3, 15, 13, 0, 0));
    EXPECT_EQ(Label(1, "DayNumberContainer/DayNumber"), "Day " + std::to_string(day.index + 1));
    EXPECT_EQ(Label(1, "Coins/Price"), std::to_string(day.coins));
    // An amount of zero hides the diamond label, though the analytics below still report a diamond
    // entry of 0.
    EXPECT_EQ(Shown(1, "Diamonds"), day.diamonds > 0);
    // The day number is padded to two digits: index 0 gives Day_01 and index 30 gives Day_31.
    const std::string item = engine::Format("Day_{0:D2}", day.index + 1);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{
                                   engine::Format("earn Daily_Bonus/{0}/Coin/{1}", item, day.coins),
                                   engine::Format("earn Daily_Bonus/{0}/Diamond/{1}", item, day.diamonds)}));
    EXPECT_EQ(ShownMarker(Tile(1)->Find("Marker")), "Done");
}

// Coins rise by 250 a day from 500 to 1500 at index 4 and then stay there. Diamonds are 2 from
// index 4 to 7 and 4 from index 8; index 30 shows that the top step holds far beyond the last
// change.
INSTANTIATE_TEST_SUITE_P(Days, DailyBonusLadderTest,
                         ::testing::Values(LadderDay{0, 500, 0}, LadderDay{1, 750, 0}, LadderDay{2, 1000, 0},
                                           LadderDay{3, 1250, 0}, LadderDay{4, 1500, 2}, LadderDay{5, 1500, 2},
                                           LadderDay{6, 1500, 2}, LadderDay{7, 1500, 2}, LadderDay{8, 1500, 4},
                                           LadderDay{9, 1500, 4}, LadderDay{30, 1500, 4}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.index + 1); });

TEST_F(DailyBonusTest, TheTilesShowYesterdayDoneTodayOpenAndTheComingDaysLocked) {
    SaveClaim(DateTime(2024, 3, 14, 9, 0, 0), 3);
    BuildMenu();
    // One frame is enough to show the pop-up and too short for the payment, so the tiles are seen
    // in their state before the claim. With 3 saved, tile 0 is day 3, tile 1 is day 4 and tile 2
    // is day 5.
    Frame(kFrame);
    EXPECT_EQ(Menus()->CurrentScreen()->name(), "DailyBonusMenu");
    EXPECT_EQ(Label(0, "DayNumberContainer/DayNumber"), "Day 3");
    EXPECT_EQ(Label(2, "DayNumberContainer/DayNumber"), "Day 5");
    EXPECT_EQ(Label(2, "Diamonds/Price"), "2");
    EXPECT_TRUE(Tile(0)->activeSelf());
    EXPECT_EQ(ShownMarker(Tile(0)->Find("Marker")), "Done");
    EXPECT_EQ(ShownMarker(Tile(1)->Find("Marker")), "Unlock");
    EXPECT_EQ(ShownMarker(Tile(3)->Find("Marker")), "Lock");
    EXPECT_EQ(SaveManager::GetCoinCount(), 0) << "paid only a second later";
    Settle(1.2f);
    EXPECT_EQ(SaveManager::GetCoinCount(), 1250);
}

TEST_F(DailyBonusTest, AMissedDayStartsTheLadderAgainWithoutYesterdaysTile) {
    // The claim is two calendar days old, so the six days count for nothing: day one pays 500 and
    // the index becomes 1, not 7.
    SaveClaim(DateTime(2024, 3, 13, 22, 0, 0), 6);
    StartAndClaim();
    EXPECT_EQ(SaveManager::GetCoinCount(), 500);
    EXPECT_EQ(SaveManager::GetBonusIndex(), 1);
    EXPECT_FALSE(Tile(0)->activeSelf());
}

TEST_F(DailyBonusTest, TheFirstClaimEverPaysDayOne) {
    StartAndClaim();
    EXPECT_EQ(SaveManager::GetCoinCount(), 500);
    EXPECT_EQ(SaveManager::GetBonusIndex(), 1);
}

TEST_F(DailyBonusTest, NothingIsShownOrPaidOnTheInstallationsFirstRun) {
    // The flag has to be set before the menu is built, since the manager looks at it when it
    // starts.
    engine::GameObject::Create("CommonVariables")->AddComponent<CommonVariables>()->IsFirstOpen = true;
    StartAndClaim();
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
    EXPECT_NE(Menus()->CurrentScreen()->name(), "DailyBonusMenu");
}

// The two claims are two minutes apart, so it is the calendar date that counts and not a span of
// 24 hours. The balance is 500 for day one plus 750 for day two.
TEST_F(DailyBonusTest, AClaimAtOneMinuteToMidnightLetsTheNextDayPayAtOneMinutePast) {
    SetLocalNow(DateTime(2024, 3, 15, 23, 59, 0));
    StartAndClaim();
    ASSERT_EQ(SaveManager::GetCoinCount(), 500);
    // Removing the old menu stands for closing the game: the next call builds a new one that knows
    // the first claim just from the save.
    engine::Destroy(canvas);
    Frame(kFrame);
    SetLocalNow(DateTime(2024, 3, 16, 0, 1, 0));
    StartAndClaim();
    EXPECT_EQ(SaveManager::GetCoinCount(), 1250);
    EXPECT_EQ(SaveManager::GetBonusIndex(), 2);
}

TEST_F(DailyBonusTest, ALaterStartOnTheDayOfAClaimPaysNothing) {
    // Almost 24 hours pass between claim and start, yet both fall on the same date, so nothing is
    // due.
    SaveClaim(DateTime(2024, 3, 15, 0, 5, 0), 2);
    SetLocalNow(DateTime(2024, 3, 15, 23, 59, 59));
    StartAndClaim();
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
    EXPECT_TRUE(TakeAnalytics().empty());
}

TEST_F(DailyBonusTest, AClockSetBackNeverPaysTwiceNorResetsTheLadder) {
    // Claimed "tomorrow" with the clock set forward, then the clock is set back to today.
    SaveClaim(DateTime(2024, 3, 16, 8, 0, 0), 4);
    StartAndClaim();
    // Asks again from six days before the saved claim: a larger step back must not be taken for a
    // missed day either. The date and index checked below stay as saved, so the ladder goes on
    // once the clock catches up.
    EXPECT_FALSE(manager->CheckBonusSuitability(DateTime(2024, 3, 10, 8, 0, 0)));
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
    EXPECT_EQ(SaveManager::GetBonusIndex(), 4);
    EXPECT_EQ(DateTime::FromBinary(SaveManager::GetDailyBonusDate()), DateTime(2024, 3, 16, 8, 0, 0));
}

struct TesterWindow {
    const char* name;
    // Minutes since the saved claim, negative when the clock has been set back.
    double elapsedMinutes;
    bool due;
    bool restarts;
    friend void PrintTo(const TesterWindow& c, std::ostream* os) { *os << c.name; }
};

class DailyBonusTesterWindowTest : public DailyBonusTest, public ::testing::WithParamInterface<TesterWindow> {
protected:
    void TearDown() override {
        // The panel goes first and gets a frame to disappear before the flag is cleared. IsActive
        // is static, so leaving it true would carry the tester mode into later tests.
        engine::Destroy(panel);
        Frame(kFrame);
        Cheater::IsActive = false;
        DailyBonusTest::TearDown();
    }
    engine::GameObject* panel = nullptr;
};

TEST_P(DailyBonusTesterWindowTest, TheTesterSwitchMakesADayOfMMinutesDueFromMToTwoM) {
    panel = engine::GameObject::Create("Cheater");
    Cheater* cheater = panel->AddComponent<Cheater>();
    cheater->CheaterOptions.EnableDailyBonusCheat = true;
    cheater->CheaterOptions.EarnDailyBonusInMinutes = 10;
    const DateTime claim(2024, 3, 15, 12, 0, 0);
    SaveClaim(claim, 3);
    // No frame is run after this, so the manager has not claimed anything of its own before it is
    // asked.
    BuildMenu();
    const DateTime now = claim.AddMinutes(GetParam().elapsedMinutes);
    // The check is more than a question: past two periods it also rewrites the saved index and
    // date.
    EXPECT_EQ(manager->CheckBonusSuitability(now), GetParam().due);
    // A restart stores index 0 and a claim exactly one period back. At 20.5 minutes that is
    // 12:10:30 for a check at 12:20:30, so the bonus stays due as day one instead of being
    // restarted again.
    EXPECT_EQ(SaveManager::GetBonusIndex(), GetParam().restarts ? 0 : 3);
    EXPECT_EQ(DateTime::FromBinary(SaveManager::GetDailyBonusDate()),
              GetParam().restarts ? now.AddMinutes(-10) : claim);
}

// With a day of 10 minutes, 10 and 20 both belong to the due window and keep the index. Later than
// 20 is due with a restart, and anything under 10, negative values included, is not due and
// changes nothing.
INSTANTIATE_TEST_SUITE_P(Minutes, DailyBonusTesterWindowTest,
                         ::testing::Values(TesterWindow{"Before", 9.9, false, false},
                                           TesterWindow{"AtM", 10, true, false},
                                           TesterWindow{"AtTwoM", 20, true, false},
                                           TesterWindow{"AfterTwoM", 20.5, true, true},
                                           TesterWindow{"ClockSetBack", -30, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
