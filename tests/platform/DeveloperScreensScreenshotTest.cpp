// The developer screens in the window over the shipped tables, kept as screenshots: the
// level-data checker on Map 1's first level, the upgrade economy and the social-login test.
#include "platform/fixtures/KitchenWindowFixture.h"

#include "devtools/screens/DeveloperScenes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Text.h"
#include "engine/util/LogCapture.h"

namespace {

class DeveloperScreensScreenshotTest : public KitchenWindowFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeveloperScreensScreenshotTest, TheScreenShowsItsWidgetsOnTheReferenceArea) {
    engine::LogCapture logs;
    platform->Launch(GetParam());
    for (int i = 0; i < 3; ++i) platform->Step(kFrame);
    EXPECT_EQ(logs.ErrorCount(), 0);
    SDL_Surface* shot = Screenshot(std::string("developer_") + GetParam() + ".png");
    ASSERT_NE(shot, nullptr);
    // The title's white words on the dark background, in the top strip.
    bool titled = false;
    for (int x = 30; x < 400 && !titled; ++x)
        for (int y = 40; y < 75 && !titled; ++y) titled = NearColor(PixelOf(shot, {x, y}), 255, 255, 255, 30);
    EXPECT_TRUE(titled);
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Screens, DeveloperScreensScreenshotTest,
                         ::testing::Values(DeveloperScenes::DataChecker, DeveloperScenes::EconomyCalculator,
                                           DeveloperScenes::FacebookTest),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
