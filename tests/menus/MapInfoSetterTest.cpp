// The map panel's own displays: the histogram of levels by stars, the price labels, the
// experience the buy window asks for, and the reset when the panel closes.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/GamePriceText.h"
#include "menus/fixtures/MainMenuFixture.h"
#include "presentation/StarBar.h"

namespace {

class MapInfoSetterTest : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        LoadMainMenu();
    }
    void ShowPanel() {
        menus->ShowScreen(menus->GetScreen("MapInfoPopup"), 0.0f);
        Frame();
    }
};

TEST_F(MapInfoSetterTest, EachStarBarIsThreeUnitsTallPerLevelAndLabelledWithItsCount) {
    ASSERT_EQ(panel->starBarArray.size(), 4u);
    panel->collectedStarCountForLevels = {5, 3, 10, 22};
    ShowPanel();
    const int heights[] = {15, 9, 30, 66};
    for (size_t i = 0; i < 4; ++i) {
        StarBar* bar = panel->starBarArray[i].Get();
        EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(bar->gameObject()).sizeDelta.y, float(heights[i]));
        EXPECT_EQ(bar->GetComponentInChildren<engine::Text>(true)->text,
                  std::to_string(panel->collectedStarCountForLevels[i]));
    }
}

TEST_F(MapInfoSetterTest, APriceOfZeroHidesItsLabel) {
    panel->coinCost = 1500;
    panel->diamondCost = 0;
    panel->SetPriceOfMap();
    EXPECT_TRUE(panel->coinText->gameObject().activeSelf());
    EXPECT_EQ(panel->coinText->GetComponent<engine::Text>()->text, "1,500");
    EXPECT_FALSE(panel->diamondText->gameObject().activeSelf());
}

TEST_F(MapInfoSetterTest, TooLittleExperienceShowsTheLevelNeededInsteadOfTheBuyButton) {
    EXPECT_FALSE(panel->HasPlayerEnoughExperienceForMap(8));
    EXPECT_TRUE(panel->HasPlayerEnoughExperienceForMap(7));
    panel->ShowBuyButton(false);
    panel->SetLevelRequiredText(8);
    EXPECT_FALSE(panel->buyButton->activeSelf());
    EXPECT_TRUE(panel->experienceRequiredText->gameObject().parent()->activeSelf());
    EXPECT_EQ(panel->experienceRequiredText->text, "XP 8");
}

TEST_F(MapInfoSetterTest, ClosingThePanelClearsItsTotals) {
    panel->numberOfCustomerServed = 12;
    panel->collectedStarCount = 9;
    panel->collectedStarCountForLevels = {30, 5, 5, 0};
    ShowPanel();
    EXPECT_EQ(panel->levelCompleteText->text, "25 %") << "10 of 40 levels have a star";
    menus->ShowScreen(menus->GetScreen("MapsMenu"), 0.0f);
    Frame();
    EXPECT_EQ(panel->numberOfCustomerServed, 0);
    EXPECT_EQ(panel->collectedStarCount, 0);
    EXPECT_EQ(panel->levelCompleteText->text, "0 %");
    EXPECT_FLOAT_EQ(panel->levelCompleteBar->fillAmount(), 0.0f);
}

TEST_F(MapInfoSetterTest, AnOfferShowsTheOldPricesAndTheRoundedDiscount) {
    panel->coinCost = 2000;
    panel->diamondCost = 10;
    panel->SetMapCampaign(true, 1000, 5, *ExactDecimal::Parse("0.125"), engine::DateTime::Now().AddDays(2));
    EXPECT_EQ(panel->coinCost, 1000);
    EXPECT_TRUE(panel->extraBadge->activeSelf());
    EXPECT_EQ(panel->extraBadge->GetComponentInChildren<engine::Text>(true)->text, "12% OFF!") << "12.5 to even";
    EXPECT_FALSE(panel->extraBadge->Find("FreeBadge")->activeSelf());
    panel->SetMapCampaign(false);
    EXPECT_FALSE(panel->extraBadge->activeSelf());
}

}  // namespace
