// The first main-menu page's night look: before 07:00, after 20:00 and during the "special"
// campaign; without that section the page keeps its day look.
#include <memory>

#include "engine/util/DateTime.h"
#include "menus/fixtures/MenuPagesFixture.h"
#include "rewards/Campaign.h"
#include "services/RemoteConfigContainer.h"

namespace {

using engine::DateTime;

class SpecialMenuArrangementsTest : public MenuPagesFixture {};

TEST_F(SpecialMenuArrangementsTest, TheFirstPageTurnsToNightEarlyAndLateAndDuringTheCampaign) {
    struct Case {
        DateTime now;
        bool campaign;
        bool night;
    };
    // A minute before 07:00 and a minute after 20:00 are night without the campaign. The two noon
    // cases differ only in the campaign, so it alone turns the page.
    for (Case c : {Case{DateTime(2026, 5, 1, 6, 59, 0), false, true}, Case{DateTime(2026, 5, 1, 20, 1, 0), false, true},
                   Case{DateTime(2026, 5, 1, 12, 0, 0), false, false}, Case{DateTime(2026, 5, 1, 12, 0, 0), true, true}}) {
        SCOPED_TRACE(c.now.ToIsoString());
        SetLocalTime(c.now);
        auto special = std::make_shared<Campaign>();
        special->Enabled = c.campaign;
        // The dates enclose the 1 May of the cases, which leaves Enabled to decide.
        special->StartDate = DateTime(2026, 4, 1);
        special->EndDate = DateTime(2026, 6, 1);
        // Set before Open, because the page takes its look while it loads.
        RemoteConfigContainer::SetConfig("special", special);
        Open("MainMenu", 1);
        EXPECT_EQ(Find("MainMenu/MenuCanvas/MapsMenu/TurkeyMap/NightMode")->activeSelf(), c.night);
    }
}

TEST_F(SpecialMenuArrangementsTest, WithoutTheSpecialSectionThePageKeepsItsDayLook) {
    Open("MainMenu", 1);
    // The log line proves that the page looked for its section and missed it; an inactive night
    // object alone could also mean that nothing ran.
    EXPECT_TRUE(Logs().Contains("Missing Remote Config Integrator on the object: TurkeyMap"));
    EXPECT_FALSE(Find("MainMenu/MenuCanvas/MapsMenu/TurkeyMap/NightMode")->activeSelf());
}

}  // namespace
