// The map panel's own displays: the histogram of levels by stars, the price labels, the
// experience the buy window asks for, the discount texts of an offer, and the reset when the
// panel closes.
#include <optional>
#include <ostream>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ExactDecimal.h"
#include "menus/GamePriceText.h"
#include "menus/fixtures/MainMenuFixture.h"
#include "presentation/StarBar.h"
#include "support/CaseName.h"

namespace {

class MapInfoSetterTest : public MainMenuFixture {
protected:
    // The menu is loaded here, so the tests below, including the parameterised ones, can use the
    // panel straight away.
    void SetUp() override {
        MainMenuFixture::SetUp();
        LoadMainMenu();
    }
    // Opens the panel without a tap, so the values a test has put into it are not replaced by
    // those of a map. The frame after it lets the panel bring its displays up to date.
    void ShowPanel() {
        menus->ShowScreen(menus->GetScreen("MapInfoPopup"), 0.0f);
        Frame();
    }
};

TEST_F(MapInfoSetterTest, EachStarBarIsThreeUnitsTallPerLevelAndLabelledWithItsCount) {
    ASSERT_EQ(panel->starBarArray.size(), 4u);
    panel->collectedStarCountForLevels = {5, 3, 10, 22};
    ShowPanel();
    // Three units per level: 5, 3, 10 and 22 levels give 15, 9, 30 and 66. The index is the number
    // of stars, so the first bar counts the levels without any.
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
    // Called directly with the panel closed, since the labels depend on the two costs alone. The
    // coin label also shows the thousands separator.
    panel->SetPriceOfMap();
    EXPECT_TRUE(panel->coinText->gameObject().activeSelf());
    EXPECT_EQ(panel->coinText->GetComponent<engine::Text>()->text, "1,500");
    EXPECT_FALSE(panel->diamondText->gameObject().activeSelf());
}

TEST_F(MapInfoSetterTest, TooLittleExperienceShowsTheLevelNeededInsteadOfTheBuyButton) {
    // The fixture's player is at level 7, so a map asking for 7 is open and one asking for 8 is
    // not; reaching the level is enough.
    EXPECT_FALSE(panel->HasPlayerEnoughExperienceForMap(8));
    EXPECT_TRUE(panel->HasPlayerEnoughExperienceForMap(7));
    panel->ShowBuyButton(false);
    panel->SetLevelRequiredText(8);
    EXPECT_FALSE(panel->buyButton->activeSelf());
    // The container around the text is what gets switched, so the check goes to the parent and not
    // to the text itself.
    EXPECT_TRUE(panel->experienceRequiredText->gameObject().parent()->activeSelf());
    EXPECT_EQ(panel->experienceRequiredText->text, "XP 8");
}

TEST_F(MapInfoSetterTest, ClosingThePanelClearsItsTotals) {
    panel->numberOfCustomerServed = 12;
    panel->collectedStarCount = 9;
    // Levels with at least one star count as complete: 5 + 5 + 0 = 10 of 40, which is 25 %. The 30
    // in front are the levels without a star.
    panel->collectedStarCountForLevels = {30, 5, 5, 0};
    ShowPanel();
    EXPECT_EQ(panel->levelCompleteText->text, "25 %") << "10 of 40 levels have a star";
    // Moving to another screen closes the panel. The same panel serves the next map that is
    // tapped, so leftover totals would show up there.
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
    // An eighth is 12.5 percent, a tie that goes to the even 12. The cost passed in replaces the
    // 2000 set above.
    panel->SetMapCampaign(true, 1000, 5, *ExactDecimal::Parse("0.125"), engine::DateTime::Now().AddDays(2));
    EXPECT_EQ(panel->coinCost, 1000);
    EXPECT_TRUE(panel->extraBadge->activeSelf());
    EXPECT_EQ(panel->extraBadge->GetComponentInChildren<engine::Text>(true)->text, "12% OFF!") << "12.5 to even";
    EXPECT_FALSE(panel->extraBadge->Find("FreeBadge")->activeSelf());
    panel->SetMapCampaign(false);
    EXPECT_FALSE(panel->extraBadge->activeSelf());
}

struct DiscountCase {
    const char* ratio;
    const char* panelText;
    const char* buttonText;
    bool free;
    // GoogleTest finds this function through the type and prints the ratio in failure messages;
    // without it the parameter would appear as raw bytes.
    friend void PrintTo(const DiscountCase& c, std::ostream* os) { *os << "ratio " << c.ratio; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class DiscountTextTest : public MapInfoSetterTest, public ::testing::WithParamInterface<DiscountCase> {};

TEST_P(DiscountTextTest, TheBadgesShowTheRatioAsAPercentRoundedHalfToEven) {
    const DiscountCase c = GetParam();
    // The ratio is parsed from text as an exact decimal. A binary float cannot hold 0.135 or
    // 0.245, so their ties at 13.5 and 24.5 could fall to either side; here they round to 14 and
    // 24.
    const std::optional<ExactDecimal> ratio = ExactDecimal::Parse(c.ratio);
    ASSERT_TRUE(ratio.has_value()) << c.ratio;
    panel->SetMapCampaign(true, 1000, 5, *ratio, engine::DateTime::Now().AddDays(1));
    EXPECT_EQ(panel->extraBadge->GetComponentInChildren<engine::Text>(true)->text, c.panelText);
    // The free badge follows the ratio and not the rounded text: 0.999 reads 100% but is not free,
    // while 1 and above are.
    EXPECT_EQ(panel->extraBadge->Find("FreeBadge")->activeSelf(), c.free);

    MapButton* button = Map("One");
    // The badge is built by hand with a text below it, because the button writes its discount into
    // the text it finds among the badge's children.
    engine::GameObject* badge = engine::GameObject::Create("CampaignButtonBadge", &button->gameObject());
    engine::GameObject::Create("Text", badge)->AddComponent<engine::Text>();
    button->campaignButtonBadge = badge;
    button->SetMapCampaign(true, *ratio);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->GetComponentInChildren<engine::Text>(true)->text, c.buttonText);
    // The ratio is still passed when the offer ends; the flag alone decides whether the badge
    // shows.
    button->SetMapCampaign(false, *ratio);
    EXPECT_FALSE(badge->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Ratios, DiscountTextTest,
                         ::testing::Values(DiscountCase{"0.1", "10% OFF!", "10% OFF", false},
                                           DiscountCase{"0.135", "14% OFF!", "14% OFF", false},
                                           DiscountCase{"0.245", "24% OFF!", "24% OFF", false},
                                           DiscountCase{"0.255", "26% OFF!", "26% OFF", false},
                                           DiscountCase{"0.999", "100% OFF!", "100% OFF", false},
                                           DiscountCase{"1", "100% OFF!", "100% OFF", true},
                                           DiscountCase{"1.5", "150% OFF!", "150% OFF", true}),
                         CaseName());

}  // namespace
