// The lighthouse of the first main-menu page.
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "menus/LightHouseEffect.h"
#include "menus/fixtures/MenuPagesFixture.h"

namespace {

class LightHouseEffectTest : public MenuPagesFixture {};

TEST_F(LightHouseEffectTest, EachTapOnTheLighthouseSwapsItsFlaresButIsReportedOnce) {
    Open("MainMenu", 1);
    auto* lighthouse = Component<LightHouseEffect>("MainMenu/MenuCanvas/MapsMenu/TurkeyMap/LightHouse");
    ASSERT_EQ(lighthouse->flareArray.size(), 2u);
    EXPECT_TRUE(lighthouse->flareArray[0]->enabled());
    EXPECT_FALSE(lighthouse->flareArray[1]->enabled());
    // Opening the page may report events of its own; only those of the taps should be compared.
    analytics.clear();
    engine::PointerEventData tap;
    lighthouse->OnPointerDown(tap);
    EXPECT_FALSE(lighthouse->flareArray[0]->enabled());
    EXPECT_TRUE(lighthouse->flareArray[1]->enabled());
    // The second tap brings the first flare back, so the flares alternate and don't stop after one
    // swap.
    lighthouse->OnPointerDown(tap);
    EXPECT_TRUE(lighthouse->flareArray[0]->enabled());
    EXPECT_FALSE(lighthouse->flareArray[1]->enabled());
    // Two taps leave a single entry, although both of them changed the flares.
    EXPECT_EQ(analytics, (std::vector<std::string>{"Surprise/LightHouse/1"}));
}

}  // namespace
