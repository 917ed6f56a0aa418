// The tester panel over Map 1's kitchen in the window: its window at the top right, its banner
// in the lower right half and the frame-rate label at the top left, drawn by Dear ImGui above
// the game.
#include "platform/fixtures/KitchenWindowFixture.h"

#include "devtools/Cheater.h"
#include "devtools/screens/DeveloperScenes.h"
#include "devtools/screens/ImGuiOverlay.h"
#include "devtools/screens/TesterPanelWindow.h"
#include "engine/core/GameObject.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/IScreenStack.h"

namespace {

class TesterPanelScreenshotTest : public KitchenWindowFixture {
protected:
    void SetUp() override {
        KitchenWindowFixture::SetUp();
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
    }
    void TearDown() override {
        platform->SetOverlay(nullptr);
        KitchenWindowFixture::TearDown();
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
    }

    // Whether some pixel of the box is within tolerance of the colour.
    static bool HasColour(SDL_Surface* shot, SDL_Rect box, int r, int g, int b, int tolerance) {
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) {
                SDL_Color c = PixelOf(shot, {x, y});
                if (std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance)
                    return true;
            }
        return false;
    }
};

TEST_F(TesterPanelScreenshotTest, ThePanelItsBannerAndTheFrameRateStandOverTheKitchen) {
    Cheater::RunOnLoad();
    platform->SetOverlay(TesterPanelWindow::MakeOverlay());
    platform->Launch("Map01");
    platform->Step(kFrame);
    Cheater* panel = Cheater::Instance.Get();
    ASSERT_NE(panel, nullptr) << "the shipped template makes the panel";
    GamePlayController* level = GamePlayController::Instance.Get();
    ASSERT_NE(level, nullptr);
    if (IScreenStack* menus = level->menuSystem.Get()) menus->ShowScreen("GameMenu", 0.0f);
    level->StartTheGame(0);
    // Past the level's fade-in and the first hundred frames of the frame-rate label, into a
    // moment the banner is on.
    for (int i = 0; i < 130 || !panel->onGUIEnabled; ++i) {
        ASSERT_LT(i, 600);
        platform->Step(kFrame);
    }
    SDL_Surface* shot = Screenshot("tester_panel_over_kitchen.png");
    ASSERT_NE(shot, nullptr);

    const engine::Rect banner = TesterPanelWindow::BannerBox(kWindowW, kWindowH);
    EXPECT_TRUE(NearColor(PixelOf(shot, {int(banner.x) + 6, int(banner.y) + 4}), 0, 0, 0)) << "the banner's black box";
    EXPECT_TRUE(HasColour(shot, {int(banner.x), int(banner.y), int(banner.width), int(banner.height)}, 255, 235, 4, 40))
        << "its yellow words";
    EXPECT_TRUE(HasColour(shot, {10, 10, 160, 60}, 255, 0, 185, 50)) << "the magenta frame rate";
    // The panel's title bar at the top right, in the dark style's blue (focused) or black.
    SDL_Color title = PixelOf(shot, {kWindowW - 30, 16});
    EXPECT_TRUE(NearColor(title, 41, 74, 122, 12) || NearColor(title, 10, 10, 10, 12))
        << int(title.r) << ", " << int(title.g) << ", " << int(title.b);
    SDL_FreeSurface(shot);
}

}  // namespace
