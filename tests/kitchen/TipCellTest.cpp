// The tip spot: the tip of a tier, its visuals, and what taking it pays into the level and the
// saved experience.
#include <algorithm>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "data/CommonDataManager.h"
#include "data/MapRequirementsInfo.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/Tip.h"
#include "kitchen/TipCell.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "support/CaseName.h"

namespace {

using engine::GameObject;

// Runs a started level with one tip spot under test. A tip is paid into the controller's totals,
// the HUD's records and the saved experience, so the tests look at all of these.
class TipCellTest : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        k = StartedKitchen();
        StartLevelInFrame(k, 0);
        tip = k.tips[0];
        SetMultiplier(1.0f);
        // The experience table; the holder is set up by hand so that it loads nothing.
        GameObject* holder = GameObject::Create("CommonData");
        holder->SetActive(false);
        common = holder->AddComponent<CommonDataManager>();
        common->experienceInfo = std::make_shared<ExperienceInfo>();
        common->experienceInfo->LevelExperienceInfo = {100, 150, 300, 600};
        // The holder stays inactive, so the instance is set by hand.
        CommonDataManager::Instance = common;
        // Levels index the table from 0, so level 1 is the entry 150.
        SaveManager::SetExperienceLevel(1);  // 150 points complete it
    }
    void TearDown() override {
        // The instance is static and outlives the test; it is dropped before the kitchen it
        // belongs to goes away.
        CommonDataManager::Instance.Reset();
        KitchenFixture::TearDown();
    }
    // Replaces the whole table with a single entry for map 1, so a later call overrides the
    // multiplier from SetUp.
    void SetMultiplier(float multiplier) {
        auto table = std::make_shared<MapRequirementsInfo>();
        MapRequirementsInfo::Modifier map1;
        map1.mapID = 1;
        map1.XPMultiplier = multiplier;
        table->modifiers.push_back(map1);
        MapRequirementsInfo::SetInstance(table);
    }
    // Served prices and the tier the seat gives when the customer leaves.
    void Leave(int served, int tier) {
        // The prices come first because the tip is worked out from them at the moment the tier is
        // set.
        tip->inGameEarnings = served;
        tip->SetPriceAndActivate(tier);
    }
    int TipTakenReports() const {
        return static_cast<int>(std::count(k.tutorial->events.begin(), k.tutorial->events.end(), TutorialEvent::TipTaken));
    }

    Kitchen k;
    TipCell* tip = nullptr;
    CommonDataManager* common = nullptr;
};

// The tier is the index of the visual that is shown, and -1 stands for no tip. For 35 served at
// tier 1 the tip is 0.14 x 35 = 4.9, rounded up to 5.
TEST_F(TipCellTest, ASpotStartsHiddenAndShowsTheTierOfTheTipLeft) {
    ASSERT_EQ(tip->tipTypes.size(), 3u);
    engine::Image* image = tip->GetComponent<engine::Image>();
    EXPECT_FALSE(image->raycastTarget);
    for (const auto& visual : tip->tipTypes) EXPECT_FALSE(visual->gameObject().activeSelf());
    EXPECT_EQ(tip->lastActivatedTipId, -1);

    Leave(35, 1);
    EXPECT_TRUE(tip->isActive);
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_EQ(tip->lastActivatedTipId, 1);
    EXPECT_EQ(tip->tipEarnings, 5);
    for (size_t tier = 0; tier < 3; ++tier) EXPECT_EQ(tip->tipTypes[tier]->gameObject().activeSelf(), tier == 1);
}

// One tip and what it must pay. The coins are prices and tip together; the experience is only the
// points gained, not the new total.
struct TakeCase {
    float multiplier;
    int savedExperience;
    int served;
    int tier;
    int coins;
    int experience;
    bool levelUp;
    friend void PrintTo(const TakeCase& c, std::ostream* os) {
        *os << c.served << " served at tier " << c.tier << " times " << c.multiplier << " with "
            << c.savedExperience << " experience";
    }
};

// Takes over the spot and the experience table from TipCellTest and adds the amounts as a
// parameter.
class TakeTest : public TipCellTest, public ::testing::WithParamInterface<TakeCase> {};

// Coins: prices + tip. Experience: ceil(m x floor((prices + tip) / 3)); a level-up when the
// new points pass the experience of the saved level.
TEST_P(TakeTest, TakingATipPaysPricesAndTipAndExperience) {
    const TakeCase c = GetParam();
    SetMultiplier(c.multiplier);
    SaveManager::SetExperiencePoints(c.savedExperience);
    // The controller starts with 35 + 5 = 40 already earned, so the checks show that a tip is
    // added to the totals and does not replace them.
    k.controller->totalEarnings = 40;
    k.controller->inGameEarnings = 35;
    k.controller->tipEarnings = 5;
    Leave(c.served, c.tier);
    // Read now, because taking the tip sets it back to 0.
    const int tipPart = tip->tipEarnings;

    tip->TakeTheTip();
    EXPECT_EQ(k.controller->totalEarnings, 40 + c.coins);
    EXPECT_EQ(k.controller->inGameEarnings, 35 + c.served);
    EXPECT_EQ(k.controller->tipEarnings, 5 + tipPart);
    ASSERT_FALSE(k.hud->coins.empty());
    EXPECT_EQ(k.hud->coins.back().from, 40);
    EXPECT_EQ(k.hud->coins.back().to, 40 + c.coins);
    EXPECT_TRUE(k.hud->coins.back().flies);
    // The experience is announced once per tip, from the saved points to the new sum.
    ASSERT_EQ(k.hud->experience.size(), 1u);
    EXPECT_EQ(k.hud->experience[0].from, c.savedExperience);
    EXPECT_EQ(k.hud->experience[0].to, c.savedExperience + c.experience);
    EXPECT_EQ(k.hud->experience[0].levelUp, c.levelUp);
    EXPECT_EQ(k.controller->levelUpInGame, c.levelUp);

    EXPECT_FALSE(tip->isActive);
    EXPECT_EQ(tip->tipEarnings, 0);
    EXPECT_EQ(tip->inGameEarnings, 0);
    EXPECT_EQ(tip->lastActivatedTipId, -1);
    EXPECT_FALSE(tip->GetComponent<engine::Image>()->raycastTarget);
    for (const auto& visual : tip->tipTypes) EXPECT_FALSE(visual->gameObject().activeSelf());
    EXPECT_EQ(TipTakenReports(), 1);
}

// For 100 served at tier 2 the tip is 0.14 x 200 = 28, so 128 coins; 128 / 3 cut to 42 gives 42
// points, or 63 at 1.5. Tier 0 leaves no tip, but its 20 coins still bring 6 points. The last two
// cases sit around the limit of 150: 120 + 42 = 162 passes it, while 108 + 42 = 150 only reaches
// it and is no level-up.
INSTANTIATE_TEST_SUITE_P(Amounts, TakeTest,
                         ::testing::Values(TakeCase{1.0f, 0, 100, 2, 128, 42, false},
                                           TakeCase{1.5f, 0, 100, 2, 128, 63, false},
                                           TakeCase{1.0f, 0, 35, 1, 40, 13, false},
                                           TakeCase{1.0f, 0, 20, 0, 20, 6, false},
                                           TakeCase{1.0f, 120, 100, 2, 128, 42, true},
                                           TakeCase{1.0f, 108, 100, 2, 128, 42, false}),
                         CaseName());

TEST_F(TipCellTest, TappingAnIdleSpotDoesNothing) {
    // Served prices gather on the spot before a tip is left, so a tap at this time must neither
    // pay them nor lose them.
    tip->inGameEarnings = 30;  // collecting while a customer is served
    tip->TakeTheTip();
    EXPECT_EQ(k.controller->totalEarnings, 0);
    EXPECT_TRUE(k.hud->coins.empty());
    EXPECT_TRUE(k.hud->experience.empty());
    EXPECT_EQ(tip->inGameEarnings, 30);
    EXPECT_EQ(TipTakenReports(), 0);
}

TEST_F(TipCellTest, APressTakesTheTipWithTheCoinsFlyingFromThePressedPoint) {
    Leave(100, 2);
    engine::PointerEventData press;
    press.position = {640.0f, 300.0f};
    tip->OnPointerDown(press);
    EXPECT_EQ(tip->coinPosition.x, 640.0f) << "no camera: world units are screen pixels";
    EXPECT_EQ(tip->coinPosition.y, 300.0f);
    EXPECT_EQ(k.controller->totalEarnings, 128);
}

// The prices and the tip are both dropped, and no TipTaken is sent, since that event stands for a
// tip the player took.
TEST_F(TipCellTest, TheLevelResetClearsTheSpotWithoutPaying) {
    Leave(100, 2);
    k.controller->CallOnResetGameMechanics();
    EXPECT_FALSE(tip->isActive);
    EXPECT_EQ(tip->tipEarnings, 0);
    EXPECT_EQ(tip->inGameEarnings, 0);
    for (const auto& visual : tip->tipTypes) EXPECT_FALSE(visual->gameObject().activeSelf());
    EXPECT_EQ(k.controller->totalEarnings, 0);
    EXPECT_EQ(TipTakenReports(), 0);
}

TEST_F(TipCellTest, WithEarnMoreOnTheLastTipsPayTenTimes) {
    GameObject* panel = GameObject::Create("Cheater");
    panel->AddComponent<Cheater>()->CheaterOptions.EnableEarnMore = true;
    Leave(20, 1);  // tip 3
    tip->TakeTheTip();
    EXPECT_EQ(k.controller->totalEarnings, 23) << "customers are still to come";

    // The factor of ten needs both the switch and the last customer gone. It covers prices and
    // tip: (20 + 3) x 10 = 230, on top of the 23 from before.
    k.controller->noCustomerLeft = true;
    Leave(20, 1);
    tip->TakeTheTip();
    EXPECT_EQ(k.controller->totalEarnings, 23 + 230);
}

// A tier without a visual keeps its amount on the spot, which cannot be tapped, and the seat
// frees itself after the walk out.
TEST_F(TipCellTest, ATierWithoutAVisualKeepsItsAmountButDoesNotShow) {
    GameObject* spot = GameObject::Create("TwoTierTip", k.kitchenObject);
    spot->AddComponent<engine::Image>();
    // Two visuals cover tiers 0 and 1, so tier 2 below has none. They are created before the
    // TipCell so that the spot already has them when it is added.
    for (int tier = 0; tier < 2; ++tier) GameObject::Create("Tier", spot)->AddComponent<Tip>();
    TipCell* small = spot->AddComponent<TipCell>();
    small->inGameEarnings = 100;
    // The amount is still worked out, 0.14 x 200 = 28, but the spot stays inactive and the tap
    // below pays nothing.
    small->SetPriceAndActivate(2);
    EXPECT_EQ(small->tipEarnings, 28);
    EXPECT_FALSE(small->isActive);
    small->TakeTheTip();
    EXPECT_EQ(k.controller->totalEarnings, 0);

    CustomerCell* seat = k.seats[0];
    // The seat is pointed at the small spot. Nobody can tap that tip away, so a seat waiting for
    // it would stay taken for good.
    seat->tipCell = small;
    seat->CustomerWalkedOut();
    EXPECT_TRUE(seat->IsCellAvailable());
}

}  // namespace
