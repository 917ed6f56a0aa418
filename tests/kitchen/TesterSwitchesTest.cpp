// The tester switches read as off unless a tester panel is present and enabled.
#include <gtest/gtest.h>

#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "kitchen/fixtures/KitchenFixture.h"

namespace {

using Values = Cheater::CheaterValues;

// Starts without a tester panel; a test that needs one creates it through Panel, so the absent
// case is the default.
class TesterSwitchesTest : public KitchenFixture {
protected:
    // The switches are set after the component has been added and enabled, so they count only
    // because IsOn looks at the panel's current values. NextButtonChanged is left off for the test
    // that needs an unset switch on an active panel.
    Cheater* Panel() {
        Cheater* panel = engine::GameObject::Create("Cheater")->AddComponent<Cheater>();
        Values& v = panel->CheaterOptions;
        v.EnableTutorial = v.EnableLessCustomer = v.EnableRemovalOfUnlockedItems = v.EnableEarnMore = true;
        v.DisableComputerHoldingPointChange = v.EnableAds = v.EnableStory = v.EnableFocusMask = true;
        return panel;
    }
};

TEST_F(TesterSwitchesTest, WithoutAPanelEverySwitchIsOff) {
    EXPECT_FALSE(Cheater::IsActive);
    // Pointers to members let one loop ask for each switch by name; with no panel there is no
    // object to read them from, and IsOn has to answer false.
    for (bool Values::*option : {&Values::EnableTutorial, &Values::EnableLessCustomer, &Values::EnableAds,
                                 &Values::EnableStory, &Values::EnableFocusMask})
        EXPECT_FALSE(Cheater::IsOn(option));
}

TEST_F(TesterSwitchesTest, AnEnabledPanelsSwitchesCountAndADisabledOneIsAbsent) {
    Cheater* panel = Panel();
    EXPECT_TRUE(Cheater::IsActive);
    EXPECT_EQ(Cheater::Instance.Get(), panel);
    EXPECT_TRUE(Cheater::IsOn(&Values::EnableLessCustomer));
    EXPECT_FALSE(Cheater::IsOn(&Values::NextButtonChanged)) << "a switch left off";

    panel->gameObject().SetActive(false);
    EXPECT_FALSE(Cheater::IsActive);
    EXPECT_FALSE(Cheater::IsOn(&Values::EnableLessCustomer));

    panel->gameObject().SetActive(true);
    EXPECT_TRUE(Cheater::IsOn(&Values::EnableLessCustomer));
    // The frame after Destroy lets the removal take effect before the switch is asked for again.
    engine::Destroy(&panel->gameObject());
    Frame();
    EXPECT_FALSE(Cheater::IsOn(&Values::EnableLessCustomer));
}

// The handlers work on a plain Values object, so no panel is needed. Each is called after its own
// flag has been edited.
TEST_F(TesterSwitchesTest, EditingTheTemplatesValues) {
    Values v;
    v.OnEnableDailyBonusCheat();
    EXPECT_TRUE(v.MakeDailyBonusCheckLocalTime);
    EXPECT_EQ(v.EarnDailyBonusInMinutes, 5);

    v.EnableEarnMore = true;
    v.OnEnableEarnMore();
    EXPECT_TRUE(v.EnableLessCustomer);

    v.EnableMainTestVariables = true;
    // Both are turned on first, so that finding them off proves the handler cleared them.
    v.EnableAds = v.EnableAnalytics = true;
    v.OnEnableMainTestAttributes();
    EXPECT_FALSE(v.EnableAds);
    EXPECT_FALSE(v.EnableAnalytics);
    for (bool Values::*option : {&Values::EnableUnlockLevels, &Values::EnableExpUnlock, &Values::EnableTutorial,
                                 &Values::NextButtonChanged, &Values::EnableFPSCounter,
                                 &Values::EnableRemovalOfUnlockedItems, &Values::EnableStory})
        EXPECT_TRUE(v.*option);
    EXPECT_FALSE(v.EnableFocusMask) << "not one of the main switches";
}

}  // namespace
