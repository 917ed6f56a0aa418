// The level start's upgrade arithmetic: patience by level, tip ratio and level time, in float.
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/LevelBasedUpgradeDatas.h"
#include "kitchen/TipCell.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "support/CaseName.h"

namespace {

// Holds no kitchen of its own: each test starts one, because some need their own map content and
// the upgrades must be saved before StartTheGame adds them up.
class UpgradeArithmeticTest : public KitchenFixture {};

// The change is what the level adds to the base patience of 24; it is positive early in the map
// and negative late.
struct PatienceCase {
    int levelCount;
    int levelIndex;
    int change;
    friend void PrintTo(const PatienceCase& c, std::ostream* os) {
        *os << "level index " << c.levelIndex << " of " << c.levelCount;
    }
};

class PatienceByLevelTest : public KitchenFixture, public ::testing::WithParamInterface<PatienceCase> {};

// (n div 2 - L + 1) / n x C, truncated toward zero on both sides of 0.
TEST_P(PatienceByLevelTest, BasePatiencePlusTheLevelsChange) {
    const PatienceCase c = GetParam();
    MapContent content;
    // The length of the map is part of the formula, so it has to be in the content before the
    // kitchen starts.
    content.levelCount = c.levelCount;
    Kitchen k = StartedKitchen(KitchenSpec(), content);
    k.controller->StartTheGame(c.levelIndex);
    for (CustomerCell* seat : k.seats) EXPECT_EQ(seat->customerWaitingTime, 24 + c.change) << "level index " << c.levelIndex;
}

// The values fit C = 10. Index 0 of 40 gives 21 / 40 x 10 = 5.25, so 5. Index 18 gives 0.75 and
// index 24 gives -0.75, and both become 0; rounding down would make the second one -1. With 41
// levels the half is still 20, so index 1 gives 20 / 41 x 10 = 4.87, so 4.
INSTANTIATE_TEST_SUITE_P(FortyAndFortyOneLevels, PatienceByLevelTest,
                         ::testing::Values(PatienceCase{40, 0, 5}, PatienceCase{40, 1, 5}, PatienceCase{40, 2, 4},
                                           PatienceCase{40, 5, 4}, PatienceCase{40, 6, 3}, PatienceCase{40, 17, 1},
                                           PatienceCase{40, 18, 0}, PatienceCase{40, 24, 0}, PatienceCase{40, 25, -1},
                                           PatienceCase{40, 36, -3}, PatienceCase{40, 37, -4}, PatienceCase{40, 39, -4},
                                           PatienceCase{41, 0, 5}, PatienceCase{41, 1, 4}, PatienceCase{41, 40, -4}),
                         CaseName());

// Both chairs and tables feed the waiting time, 4 + 1 = 5, and both clocks the level time, 10 + 3
// = 13. Each seat then gets 24 + 5 = 29.
TEST_F(UpgradeArithmeticTest, InteriorUpgradesOfAFamilyAddUp) {
    Kitchen k = StartedKitchen();
    SetUpgradeLevel(k, "CustomerTime_0", 3);  // Sandalye: 4
    SetUpgradeLevel(k, "CustomerTime_1", 2);  // Masa: 1
    SetUpgradeLevel(k, "LevelTime_0", 3);     // DuvarSaati: 10
    SetUpgradeLevel(k, "LevelTime_1", 2);     // KumSaati: 3
    SetUpgradeLevel(k, "TipAmount_0", 2);     // Kilim: 4
    k.controller->StartTheGame(18);           // no patience change at this level

    const LevelBasedUpgradeDatas& sums = k.controller->levelBasedUpgradeDatas;
    EXPECT_EQ(sums.CustomerWaitingTimeUpg(), 5);
    EXPECT_EQ(sums.LevelTimeUpg(), 13);
    EXPECT_EQ(sums.TipAmountUpg(), 4);
    for (CustomerCell* seat : k.seats) EXPECT_EQ(seat->customerWaitingTime, 29);
}

TEST_F(UpgradeArithmeticTest, ItemsNotOwnedAddNothing) {
    Kitchen k = StartedKitchen();
    // Level 0 means not owned; the other item of the family must still count its 3.
    SetUpgradeLevel(k, "LevelTime_0", 0);
    SetUpgradeLevel(k, "LevelTime_1", 2);
    k.controller->StartTheGame(0);
    EXPECT_EQ(k.controller->levelBasedUpgradeDatas.LevelTimeUpg(), 3);
}

TEST_F(UpgradeArithmeticTest, ASavedLevelBeyondTheRowIsLoggedAndAddsNothing) {
    Kitchen k = StartedKitchen();
    SetUpgradeLevel(k, "LevelTime_0", 9);  // the row has four levels
    k.controller->StartTheGame(0);
    EXPECT_EQ(k.controller->levelBasedUpgradeDatas.LevelTimeUpg(), 0);
    EXPECT_TRUE(Logs().Contains("LevelBasedUpgradeDatas: Upgrade level 9 of LevelTime_0"));
}

// The clock is the last customer's arrival (in list order) + 40 s + the level-time upgrade,
// summed in float.
TEST_F(UpgradeArithmeticTest, LevelClockLengthInFloat) {
    MapContent content;
    // The arrivals are out of time order on purpose: the clock uses the last entry, 3.3, and not
    // the latest time, 12.7.
    content.levels = {LevelDef{100, {0.0f, 12.7f, 3.3f}}};
    Kitchen k = StartedKitchen(KitchenSpec(), content);
    SetUpgradeLevel(k, "LevelTime_0", 2);
    k.controller->StartTheGame(0);
    // An exact comparison works because the expected value is summed in float in the same order.
    EXPECT_EQ(k.controller->totalMapTime, 3.3f + 40.0f + 5.0f);
    EXPECT_EQ(k.controller->GetLastCustomerCreationTime(), 3.3f);
}

// One tip with its upgrade level, which decides the ratio, and the served prices and tier it is
// applied to.
struct TipCase {
    int tipUpgrade;  // saved level of the tip carpet
    int served;
    int tier;
    int tip;  // what float arithmetic gives; double would give one more
    friend void PrintTo(const TipCase& c, std::ostream* os) {
        *os << "tip carpet level " << c.tipUpgrade << " serving " << c.served << " at tier " << c.tier;
    }
};

class TipRatioTest : public KitchenFixture, public ::testing::WithParamInterface<TipCase> {};

// ratio = tipAmountUpg / 100 + 0.14 as float; tip = ceil(ratio x (served x tier)).
TEST_P(TipRatioTest, TipOfATierInFloat) {
    const TipCase c = GetParam();
    Kitchen k = StartedKitchen();
    SetUpgradeLevel(k, "TipAmount_0", c.tipUpgrade);
    // The level start turns the saved upgrade into the spot's ratio, so the upgrade has to be set
    // before this call.
    k.controller->StartTheGame(0);
    TipCell* tip = k.seats[0]->tipCell.Get();
    ASSERT_NE(tip, nullptr);
    const int percent = k.controller->levelBasedUpgradeDatas.TipAmountUpg();
    EXPECT_EQ(tip->tipUpgradeIncRatio, static_cast<float>(percent) / 100.0f + 0.14f);
    tip->inGameEarnings = c.served;
    tip->SetPriceAndActivate(c.tier);
    EXPECT_EQ(tip->tipEarnings, c.tip);
}

// Level 2 adds 4 percent: 0.18 x 200 = 36. Where the product is a whole number like this, the
// smallest excess from rounding would make ceil return 37, so the type used for the ratio matters.
// Tier 0 gives 0 whatever was served.
INSTANTIATE_TEST_SUITE_P(FloatNotDouble, TipRatioTest,
                         ::testing::Values(TipCase{1, 100, 2, 28}, TipCase{1, 100, 1, 14}, TipCase{1, 35, 2, 10},
                                           TipCase{1, 35, 1, 5}, TipCase{1, 100, 0, 0}, TipCase{2, 100, 2, 36},
                                           TipCase{3, 100, 1, 22}, TipCase{4, 100, 2, 48}),
                         CaseName());

}  // namespace
