// The daily rewards as a player meets them in the shipped main menu: the daily bonus pop-up
// that pays by itself, the fortune wheel's free video spin, the video ladder and a map's daily
// reward, all through taps, with every payment saved at once and shown in the wallet header.
#include <cmath>

#include <gtest/gtest.h>

#include "data/MapInfo.h"
#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "menus/MapInfoSetter.h"
#include "menus/MenuSystem.h"
#include "rewards/DailyMapReward.h"
#include "rewards/fixtures/GoalScreensFixture.h"
#include "rewards/screens/FortuneWheelRotater.h"
#include "support/game/ScriptedAds.h"

namespace {

using engine::DateTime;

// Paths from the scene's root, as the fixture's helpers take them; the first two are prefixes that
// each test completes with the rest of the path.
constexpr const char* kCanvas = "MainMenu/MenuCanvas/";
constexpr const char* kMaps = "MainMenu/MenuCanvas/MapsMenu/";
constexpr const char* kCoins = "MainMenu/MenuCanvas/TopMenu/ButtonHolder/CoinContainerButton/CoinText";
constexpr const char* kDiamonds = "MainMenu/MenuCanvas/TopMenu/ButtonHolder/DiamondContainerButton/DiamondText";

// Each test arranges the save first and then loads the menu, since the screens decide what to
// offer from the saved dates, counts and map records. After that it acts through taps, and
// compares the save with what the header shows.
class RewardScreensTest : public GoalScreensFixture {
protected:
    static std::string Balance(int value) { return engine::Format("{0:N0}", value); }
    // Stores today as the day of the last bonus. Without it the bonus pop-up could open over the
    // maps page and the tests would not reach the buttons they tap.
    static void TakeTodaysBonus() { SaveManager::SetDailyBonusDate(DateTime::Now().ToBinary()); }
};

TEST_F(RewardScreensTest, TheFirstMainMenuOfADayOpensTheDailyBonusAndPaysTodaysTile) {
    SaveManager::SetDailyBonusDate(DateTime::Now().AddDays(-1).ToBinary());
    // The index counts from 0, so 4 selects the tile labelled "Day 5".
    SaveManager::SetBonusIndex(4);
    SaveManager::SetCoinCount(100);
    Load("MainMenu");
    // Long enough for the pop-up to open, short of the second after which it pays; the unchanged
    // 100 coins below depend on that.
    Settle(0.2f);
    EXPECT_EQ(Top(), "DailyBonusMenu");
    EXPECT_EQ(TextOf(std::string(kCanvas) + "DailyBonusMenu/Window/Days/Day1/DayNumberContainer/DayNumber"), "Day 5");
    EXPECT_EQ(SaveManager::GetCoinCount(), 100) << "a second later";
    Settle(2.5f);
    // 100 held before + 1500 from the tile = 1600. The tile's 2 diamonds are paid with it, and the
    // index moves on to 5.
    EXPECT_EQ(SaveManager::GetCoinCount(), 1600);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 2);
    EXPECT_EQ(SaveManager::GetBonusIndex(), 5);
    EXPECT_EQ(TextOf(kCoins), Balance(1600));
    EXPECT_EQ(TextOf(kDiamonds), Balance(2));
    Tap(std::string(kCanvas) + "DailyBonusMenu/Window/OkButton");
    EXPECT_EQ(Top(), "MapsMenu");
}

TEST_F(RewardScreensTest, TheDailyBonusIsTakenOncePerDay) {
    TakeTodaysBonus();
    Load("MainMenu");
    Settle(2.0f);
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
}

TEST_F(RewardScreensTest, TheFreeVideoSpinTurnsTheWheelPaysAndClosesTheGate) {
    TakeTodaysBonus();
    // The scripted ad service ends each rewarded video as watched to the end, so the spin goes
    // ahead without a real ad.
    ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    Load("MainMenu");
    Settle(1.0f);
    Tap(std::string(kMaps) + "FortuneWheelButton");
    ASSERT_EQ(Top(), "FortuneWheelMenu");
    const std::string wheel = std::string(kCanvas) + "FortuneWheelMenu/";
    EXPECT_FALSE(Shown(wheel + "VideoButton/RemainingTime")) << "never spun";
    EXPECT_EQ(TextOf(wheel + "Spin1000/Cost/Text"), "1000");
    // A fixed seed makes the wheel draw the same slice in every run. The checks below do not name
    // the prize, so they hold for other seeds too.
    engine::Random::Seed(4);
    Tap(wheel + "VideoButton");
    Settle(4.5f);
    const int coins = SaveManager::GetCoinCount();
    const int diamonds = SaveManager::GetDiamondCount();
    // Puts the prize into coins: a diamond counts 1500 and a ticket 50. A prize of 2 diamonds
    // would give 3000, and a fortune value of -500 + 3000 = 2500. It works because the wallet was
    // empty before the spin.
    const int paidOut = coins + 1500 * diamonds + 50 * SaveManager::GetTicketCount();
    EXPECT_FLOAT_EQ(SaveManager::GetFortuneCoinValue(), -500.0f + paidOut) << "the video spin costs the balance 500";
    EXPECT_EQ(TextOf(kCoins), Balance(coins));
    EXPECT_EQ(TextOf(kDiamonds), Balance(diamonds));
    EXPECT_TRUE(Shown(wheel + "VideoButton/RemainingTime"));
    const std::string wait = TextOf(wheel + "VideoButton/RemainingTime");
    // The wait is 45 minutes, and the test accepts its full value or up to ten seconds less, from
    // 00:44:50 on.
    EXPECT_TRUE(wait == "00:45:00" || wait.rfind("00:44:5", 0) == 0) << wait << ": a few seconds into the wait";
    // Only the free video spin is locked by the wait; the paid spin next to it stays open.
    EXPECT_FALSE(Find(wheel + "VideoButton")->GetComponent<engine::Button>()->interactable());
    EXPECT_TRUE(Find(wheel + "Spin500")->GetComponent<engine::Button>()->interactable());
    auto* rotater = Find(wheel + "WheelHolder/Wheel")->GetComponent<FortuneWheelRotater>();
    // The wheel turns towards negative angles, so the sign is flipped before whole turns are taken
    // off.
    float rest = std::fmod(-rotater->transform().localRotationZ, 360.0f);
    // Slices are 45 degrees wide. The half degree added first lets a tiny shortfall pass: 89.7
    // becomes 90.2 and leaves 0.2, within half a degree of 0.5, whereas 89.7 alone would leave
    // 44.7. An exact 90 leaves 0.5.
    EXPECT_NEAR(std::fmod(rest + 0.5f, 45.0f), 0.5f, 0.5f) << "rests on a slice";
}

TEST_F(RewardScreensTest, TheVideoLadderPaysItsFirstStepAndItsBadgeGoes) {
    TakeTodaysBonus();
    ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    Load("MainMenu");
    Settle(1.0f);
    // The badge is checked while a video is on offer, so that its absence after the claim means
    // something.
    EXPECT_TRUE(Shown(std::string(kMaps) + "WatchVideoMainButton/IconHolder/NotificationParentObject"));
    Tap(std::string(kMaps) + "WatchVideoMainButton");
    ASSERT_EQ(Top(), "WatchVideoMenu");
    Tap(std::string(kCanvas) + "WatchVideoMenu/Window/Steps/Step0/WatchButton");
    Settle(1.0f);
    EXPECT_EQ(SaveManager::GetCoinCount(), 750);
    EXPECT_EQ(TextOf(kCoins), Balance(750));
    // Once the first step is paid the ladder starts its countdown, so nothing is left for the
    // badge to announce.
    EXPECT_FALSE(Shown(std::string(kMaps) + "WatchVideoMainButton/IconHolder/NotificationParentObject"));
    EXPECT_TRUE(Shown(std::string(kCanvas) + "WatchVideoMenu/Window/Countdown"));
}

TEST_F(RewardScreensTest, AMapsInformationPanelOffersItsDailyRewardOncePerDay) {
    TakeTodaysBonus();
    MapInfo info(40);
    info.TotalStarCount = 30;
    // Saved before the load, so the map's button finds the record when the menu is built.
    SaveManager::SaveMapInfo("Map01", "main", info);
    Load("MainMenu");
    Settle(1.0f);
    Tap(std::string(kMaps) + "TurkeyMap/MapGroup01/Map01");
    ASSERT_EQ(Top(), "MapInfoPopup");
    const std::string daily = std::string(kCanvas) + "MapInfoPopup/InfoPopup/DailyReward/";
    auto* reward = Find(std::string(kCanvas) + "MapInfoPopup/InfoPopup/DailyReward")->GetComponent<DailyMapReward>();
    ASSERT_NE(reward, nullptr);
    // The amount is read from the component and not written out here; the checks that follow
    // compare label, save and header with it. Zero has to be ruled out, or they could all pass
    // with nothing paid.
    ASSERT_GT(reward->rewardValue, 0) << "handed over by the map's button";
    EXPECT_EQ(reward->mapID, "Map01");
    EXPECT_EQ(TextOf(daily + "Amount"), std::to_string(reward->rewardValue));
    ASSERT_TRUE(Shown(daily + "ClaimButton")) << "never claimed";
    Tap(daily + "ClaimButton");
    EXPECT_EQ(SaveManager::GetCoinCount(), reward->rewardValue);
    EXPECT_EQ(TextOf(kCoins), Balance(reward->rewardValue));
    EXPECT_FALSE(Shown(daily + "ClaimButton"));
    EXPECT_TRUE(Shown(daily + "Countdown"));
}

}  // namespace
