// The rate-us prompt of the shipped main menu: the button pulses every 2 s until the player has
// rated the game; confirming opens the store page, and coming back from it closes the pop-up,
// hides the button for good and saves the flag "RateUs". Closing without confirming changes
// nothing.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessUrlOpener.h"
#include "menus/RateUsButton.h"
#include "menus/fixtures/MainMenuFixture.h"
#include "support/UiTestDriver.h"

namespace {

using engine::GameObject;

constexpr const char* kButton = "MainMenu/MenuCanvas/TopMenu/RightTopMenu/RateUsButton";
// Sixty of these make one second of game time, so the loops of 60 frames below give a menu change
// up to a second.
constexpr float kFrame = 1.0f / 60.0f;

class RateUsTest : public MainMenuFixture {
protected:
    engine::UiTestDriver ui{[this] { Frame(kFrame); }};
    std::shared_ptr<engine::HeadlessUrlOpener> opener = std::make_shared<engine::HeadlessUrlOpener>();

    void SetUp() override {
        MainMenuFixture::SetUp();
        engine::UrlOpener::Set(opener);
    }
    void TearDown() override {
        engine::UrlOpener::Set(nullptr);
        MainMenuFixture::TearDown();
    }
    void Tap(const std::string& path) {
        // ASSERT_TRUE leaves only Tap, not the calling test. After the tap, frames run until the
        // menu change releases its lock, so the next tap or Top() meets a settled screen; a lock
        // still held after 60 frames is not reported here.
        ASSERT_TRUE(ui.TapObject(Find(path))) << path;
        for (int i = 0; i < 60 && menus->menuChangeLock; ++i) Frame(kFrame);
    }
    float Scale() const { return Find(kButton)->transform().localScale.x; }
    bool ButtonShown() const { return Find(kButton)->activeInHierarchy(); }
    // The largest scale of the button over the next seconds.
    float PeakOver(float seconds) {
        // The scale before the first frame counts too, so a button still swollen at the call
        // raises the peak. Each call moves the game on, and the next one continues where it
        // stopped.
        float peak = Scale();
        for (float t = 0.0f; t < seconds; t += kFrame) {
            Frame(kFrame);
            peak = std::max(peak, Scale());
        }
        return peak;
    }
    static void ComeBackFromTheStore() {
        engine::Runtime::Get().SendApplicationFocus(false);
        engine::Runtime::Get().SendApplicationFocus(true);
    }
};

TEST_F(RateUsTest, OnAFreshInstallTheButtonPulsesEveryTwoSeconds) {
    LoadMainMenu();
    ASSERT_TRUE(ButtonShown());
    EXPECT_GT(PeakOver(0.3f), 1.25f) << "the first pulse swells towards 1.3";
    // The three windows join up: 0 to 0.3 s, 0.3 to 1.8 s and 1.8 to 2.3 s. A peak of 1 here means
    // the first pulse is over by 0.3 s, and the last window spans the 2 s mark.
    EXPECT_FLOAT_EQ(PeakOver(1.5f), 1.0f) << "then it rests";
    EXPECT_GT(PeakOver(0.5f), 1.25f) << "2 s after the first, the next";
}

TEST_F(RateUsTest, ConfirmingAndComingBackHidesTheButtonForGood) {
    LoadMainMenu();
    Tap(kButton);
    ASSERT_EQ(Top(), "RateUsPopupMenu");
    Tap("MainMenu/MenuCanvas/RateUsPopupMenu/Window/ConfirmButton");
    EXPECT_EQ(opener->lastUrl(), "market://details?id=com.velmoragames.brisolakitchen");
    EXPECT_EQ(Top(), "RateUsPopupMenu") << "it waits for the player's return";
    EXPECT_FALSE(SaveManager::GetBonusCollected("RateUs"));

    ComeBackFromTheStore();
    for (int i = 0; i < 60 && menus->menuChangeLock; ++i) Frame(kFrame);
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(SaveManager::GetBonusCollected("RateUs"));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    LoadMainMenu();
    EXPECT_FALSE(ButtonShown()) << "the next start hides it at once";
}

TEST_F(RateUsTest, ClosingWithoutConfirmingLeavesEverythingAsItWas) {
    LoadMainMenu();
    Tap(kButton);
    Tap("MainMenu/MenuCanvas/RateUsPopupMenu/Window/LaterButton");
    ASSERT_EQ(Top(), "MapsMenu");
    // Focus returns here without a confirmed prompt, which must not count as a visit to the store.
    ComeBackFromTheStore();
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(SaveManager::GetBonusCollected("RateUs"));
    EXPECT_EQ(opener->openCount(), 0);
    // 2.1 s is longer than the 2 s period, so a pulse falls into the window wherever the cycle
    // stands at the call.
    EXPECT_GT(PeakOver(2.1f), 1.25f) << "still pulsing";
}

}  // namespace
