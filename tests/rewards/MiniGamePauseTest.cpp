// The mini-game's pause menu, its loading overlay, and the loading pop-up of the main menu.
#include <ostream>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyCode.h"
#include "menus/LoadingScreen.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "menus/MenuSystem.h"
#include "rewards/fixtures/MiniGameFixture.h"
#include "rewards/screens/MiniGameManager.h"
#include "rewards/screens/MiniGamePauseMenu.h"
#include "rewards/screens/SlingShot.h"
#include "services/AdConfiguration.h"
#include "services/AdsManager.h"
#include "support/game/ScriptedAds.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

namespace {

// Checks how pausing stops and restarts the game time, how leaving a round passes through the
// loading overlay, and how the loading pop-up fills its bar and handles the banner. The pause
// tests share a set-up that opens the menu with 5000 coins and enters a round, so each begins on
// the playfield. The other tests use the plain fixture and load their scene themselves. Where
// timing matters, they advance by Settle or by single frames and then read the bar, the screens
// and the ad calls.
class MiniGamePauseTest : public MiniGameFixture {
protected:
    void SetUp() override {
        // An override replaces the base set-up, so it has to be called here, before the fixture is
        // used.
        MiniGameFixture::SetUp();
        Open(5000);
        EnterRound();
    }
    std::string Pause() const { return std::string(kGame) + "/PauseMenu"; }
};

TEST_F(MiniGamePauseTest, ThePauseButtonStopsTheGameTimeAndTheSpoonIgnoresThePlayer) {
    Tap(std::string(kGame) + "/PauseButton");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(Pause()));
    // The press lands on the waiting sugar. While the game is paused it must not start a pull, so
    // the state stays OnSlingshot.
    ui.Press(ScreenOf(Sling()->sugarToThrow->transform().position()));
    EXPECT_EQ(Sling()->slingshotState, SlingshotState::OnSlingshot);
    // The pointer is let go before the next tap, which would otherwise begin with the button still
    // held.
    ui.Release(ScreenOf(Sling()->sugarToThrow->transform().position()));
    Tap(Pause() + "/Window/ResumeButton");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(Pause()));
}

TEST_F(MiniGamePauseTest, TheBackKeyOpensThePauseMenuAndClosesItAgain) {
    ui.PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown(Pause()));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ui.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown(Pause()));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Resume is called although the menu is already closed. It must not upset the toggle: the next
    // key press has to pause, not close.
    Find(Pause())->GetComponent<MiniGamePauseMenu>()->Resume();
    ui.PressKey(engine::KeyCode::Escape);  // after a resume the key pauses again
    EXPECT_TRUE(Shown(Pause()));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(MiniGamePauseTest, LeavingFillsTheOverlayForThreeSecondsThenGoesBackToTheMenu) {
    Tap(std::string(kGame) + "/PauseButton");
    ASSERT_TRUE(ui.TapObject(Find(Pause() + "/Window/HomeButton")));
    const std::string overlay = std::string(kGame) + "/LoadingScreenMiniGame";
    // The time scale is global, so leaving sets it back to 1 at once. A remaining 0 would hold up
    // whatever runs on scaled time afterwards.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(overlay));
    auto* bar = Find(overlay + "/LoadingBarContainer/LoadingBar")->GetComponent<engine::Image>();
    // This stops 0.1 s short of the 3 s fill: the bar is nearly full, but the playfield is still
    // the top screen.
    Settle(2.9f);
    EXPECT_TRUE(Shown(overlay));
    EXPECT_GT(bar->fillAmount(), 0.9f);
    EXPECT_EQ(TopScreen(), "MiniGame");
    Settle(0.25f);  // the fill is over: the back change fades out and in (0.5 s each)
    EXPECT_TRUE(Shown(overlay));
    // The fill and both fades take 3 + 0.5 + 0.5 = 4 s. The three waits add up to 2.9 + 0.25 + 1.0
    // = 4.15 s, just past the end.
    Settle(1.0f);
    EXPECT_FALSE(Shown(overlay));
    EXPECT_FALSE(Shown(Pause()));
    EXPECT_FALSE(Shown(kGame));
    EXPECT_EQ(TopScreen(), "MiniGameMenu");
    // Going back also clears the round, so no cubes or points carry over into the next one.
    EXPECT_TRUE(Game()->SugarsList.empty());
    EXPECT_EQ(Game()->sugarScore, 0);
}

// The main menu's loading pop-up.
struct FillCase {
    std::string name;
    float frameRate;
    // Seconds from the moment the pop-up becomes active.
    float after;
    float fill;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class LoadingScreenFillTest : public MiniGameFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LoadingScreenFillTest, TheBarClosesTheGapByTheElapsedShareEachFrame) {
    Load("MainMenu");
    Settle(0.5f);
    engine::GameObject* popup = Find("MainMenu/MenuCanvas/LoadingScreenPopup");
    ASSERT_NE(popup, nullptr);
    auto* screen = popup->GetComponent<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    auto* bar = screen->loadingBar.Get();
    ASSERT_NE(bar, nullptr);
    popup->SetActive(true);
    const float dt = 1.0f / GetParam().frameRate;
    // The half frame of slack keeps rounding in the summed time from adding or dropping a frame:
    // 0.25 s at 60 frames per second gives exactly 15 steps.
    for (float t = 0.0f; t + dt / 2.0f < GetParam().after; t += dt) Frame(dt);
    EXPECT_NEAR(bar->fillAmount(), GetParam().fill, 0.02f);
}

// The fill depends on the frame rate, hence 0.99 and 0.89 for the same half second. The values fit
// a step of half the elapsed seconds: after 15 frames at 60 per second, 1 minus the product of (1
// - k/120) for k = 1 to 15 is about 0.65.
INSTANTIATE_TEST_SUITE_P(Rates, LoadingScreenFillTest,
                         ::testing::Values(FillCase{"Sixty_QuarterSecond", 60.0f, 0.25f, 0.65f},
                                           FillCase{"Sixty_HalfSecond", 60.0f, 0.5f, 0.99f},
                                           FillCase{"Thirty_HalfSecond", 30.0f, 0.5f, 0.89f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MiniGameFixture, TheLoadingPopUpAsksForTheBannerFromItsSecondShowingOn) {
    auto general = std::make_shared<GeneralConfig>();
    general->AdConfig = std::make_shared<AdConfiguration>();
    general->AdConfig->isBannerActive = true;
    // The configuration is registered before the main menu loads, so the pop-up finds the banner
    // switched on.
    RemoteConfigContainer::SetConfig("general", general);
    std::shared_ptr<ScriptedAdMediation> ads = ScriptedAds::Start();
    Load("MainMenu");
    Settle(0.5f);
    EXPECT_EQ(ads->Count("ShowBanner test-banner"), 0);  // the enabling at the scene load asks nothing
    Menus()->ShowPopUp("LoadingScreenPopup");
    Settle(0.1f);
    EXPECT_EQ(ads->Count("ShowBanner test-banner"), 1);
    engine::GameObject* popup = Find("MainMenu/MenuCanvas/LoadingScreenPopup");
    EXPECT_TRUE(popup->GetComponent<LoadingScreen>()->isBannerActive);
    Settle(2.5f);
    EXPECT_NEAR(popup->GetComponent<LoadingScreen>()->loadingBar->fillAmount(), 1.0f, 0.01f);
    // The banner may have been hidden before, so only the one further call caused by going back is
    // checked.
    const int hides = ads->Count("HideBanner test-banner");
    Menus()->GoBack();
    Settle(1.0f);
    EXPECT_EQ(ads->Count("HideBanner test-banner"), hides + 1);
    // The container is static, so without this the configuration would stay for later tests in the
    // same process.
    RemoteConfigContainer::Clear();
}

}  // namespace

namespace {

TEST_F(MiniGameFixture, TheBackKeyOnTheMiniGameMenuGoesBackToTheMainMenu) {
    Open(0);
    ui.PressKey(engine::KeyCode::Escape);
    // The loading pop-up covers the change of scene, and the main menu is active only after the
    // wait below.
    EXPECT_TRUE(Shown("MiniGameRoot/MenuCanvas/LoadingScreenPopup"));
    Settle(2.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(MiniGameFixture, TheMainMenuButtonLoadsTheMiniGame) {
    Load("MainMenu");
    Settle(1.0f);
    Tap("MainMenu/MenuCanvas/MapsMenu/MiniGameButton");
    Settle(1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MiniGame");
    EXPECT_EQ(TopScreen(), "MiniGameMenu");
}

}  // namespace
