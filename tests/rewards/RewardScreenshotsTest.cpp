// The daily reward screens in the window, drawn by the desktop platform's offscreen driver and
// kept in the test output folder: the daily bonus claimed by itself, the fortune wheel before
// and after its free video spin (pressed with the pointer), the video ladder, a map's daily
// reward, the campaign link's reward and the reward pop-up.
#ifdef REWARDS_SCREENSHOTS

#include <string>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "menus/MenuSystem.h"
#include "platform/fixtures/GameWindowFixture.h"
#include "rewards/screens/CampaignManager.h"
#include "rewards/screens/RewardPopup.h"
#include "support/LoadedScenes.h"
#include "support/UiTestDriver.h"
#include "support/game/ScriptedAds.h"

namespace {

using engine::GameObject;

// Prefix for the paths below the main menu's canvas; TextOf, Tap and Find take the full path.
constexpr const char* kCanvas = "MainMenu/MenuCanvas/";

// Drives the game through its window platform, frame by frame, and keeps pictures on the way. The
// values on screen are asserted beside each picture, because the pictures themselves are compared
// with nothing.
class RewardScreenshotsTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        // The save is set up before the tests write dates and markers into it, which they do ahead
        // of the launch.
        SaveManager::Init();
        ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    }
    void TearDown() override {
        // The scripted ad service is reached through static calls and would outlast this test, so
        // it is reset before the window goes.
        ScriptedAds::Reset();
        GameWindowFixture::TearDown();
    }

    static GameObject* Find(const std::string& path) { return engine::testing::FindLoaded(path); }
    static std::string TextOf(const std::string& path) {
        GameObject* go = Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        // A missing object or label gives a text naming its path, so a failed comparison says what
        // was not found instead of crashing on a null pointer.
        return text ? text->text : "<no text at " + path + ">";
    }
    // Advances the game by whole frames of fixed length until at least the given time has passed.
    // With a frame of 0.25 s, 0.6 s would take 3 frames. How long the machine needs for them does
    // not change the game time.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) platform->Step(kFrame);
    }
    // An ASSERT in a helper leaves only the helper, not the test. A tap that found no target is
    // recorded as a failure and the test runs on, which is why callers check Top() after a change
    // of screen.
    void Tap(const std::string& path, float settle = 1.0f) {
        GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(ui.TapObject(target)) << path;
        Run(settle);
    }
    // Gives "none" when the canvas, its menu system or a current screen is missing, so it can be
    // compared at any time.
    std::string Top() const {
        GameObject* go = Find("MainMenu/MenuCanvas");
        MenuSystem* menus = go ? go->GetComponent<MenuSystem>() : nullptr;
        return menus && menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none";
    }
    // The surface belongs to the caller and is freed here; only a failed capture makes the test
    // fail.
    void Keep(const std::string& name) {
        SDL_Surface* shot = Screenshot(name);
        ASSERT_NE(shot, nullptr) << name;
        SDL_FreeSurface(shot);
    }

    // The driver calls this to let frames pass during a tap. It looks up the platform at each
    // call, so the driver can be built before SetUp has run.
    engine::UiTestDriver ui{[this] { platform->Step(kFrame); }};
};

TEST_F(RewardScreenshotsTest, TheDailyBonusTheWheelsFreeSpinTheVideoLadderAndAMapsDailyReward) {
    SaveManager::SetDailyBonusDate(engine::DateTime::Now().AddDays(-1).ToBinary());
    // The index counts from 0, so 2 is the third day's tile, worth the 1000 coins checked below.
    SaveManager::SetBonusIndex(2);
    platform->Launch("MainMenu");
    Run(2.5f);
    ASSERT_EQ(Top(), "DailyBonusMenu");
    EXPECT_EQ(SaveManager::GetCoinCount(), 1000);
    EXPECT_EQ(TextOf(std::string(kCanvas) + "TopMenu/ButtonHolder/CoinContainerButton/CoinText"), "1,000");
    Keep("rewards_daily_bonus.png");
    Tap(std::string(kCanvas) + "DailyBonusMenu/Window/OkButton");
    ASSERT_EQ(Top(), "MapsMenu");
    Keep("rewards_maps_page_buttons.png");

    Tap(std::string(kCanvas) + "MapsMenu/FortuneWheelButton");
    ASSERT_EQ(Top(), "FortuneWheelMenu");
    Keep("rewards_fortune_wheel.png");
    // The longer settle covers the video, the turning of the wheel and the payment, so the next
    // picture shows the wheel at rest.
    Tap(std::string(kCanvas) + "FortuneWheelMenu/VideoButton", 4.8f);
    // The 1000 coins of the daily bonus were there before the spin and are taken off; what remains
    // is the prize in coins, with a diamond counted as 1500 and a ticket as 50.
    const int paidOut = SaveManager::GetCoinCount() - 1000 + 1500 * SaveManager::GetDiamondCount() +
                        50 * SaveManager::GetTicketCount();
    EXPECT_FLOAT_EQ(SaveManager::GetFortuneCoinValue(), -500.0f + paidOut);
    const std::string wait = TextOf(std::string(kCanvas) + "FortuneWheelMenu/VideoButton/RemainingTime");
    // The wait runs on the wall clock: a loaded machine may take many seconds over the spin.
    EXPECT_TRUE(wait == "00:45:00" || wait.rfind("00:44:", 0) == 0) << wait << ": under a minute into the wait";
    // The balance depends on the slice drawn, and no seed is set here, so the expected text is
    // made from the save.
    EXPECT_EQ(TextOf(std::string(kCanvas) + "TopMenu/ButtonHolder/CoinContainerButton/CoinText"),
              engine::Format("{0:N0}", SaveManager::GetCoinCount()));
    Keep("rewards_fortune_wheel_spun.png");
    Tap(std::string(kCanvas) + "FortuneWheelMenu/BackButton");
    ASSERT_EQ(Top(), "MapsMenu");

    Tap(std::string(kCanvas) + "MapsMenu/WatchVideoMainButton");
    ASSERT_EQ(Top(), "WatchVideoMenu");
    Keep("rewards_video_ladder.png");
    // The ladder has to be closed first, as the map tapped next lies on the page beneath it.
    Tap(std::string(kCanvas) + "WatchVideoMenu/Window/CloseButton");

    Tap(std::string(kCanvas) + "MapsMenu/TurkeyMap/MapGroup01/Map01");
    ASSERT_EQ(Top(), "MapInfoPopup");
    Keep("rewards_map_daily_reward.png");
}

TEST_F(RewardScreenshotsTest, TheCampaignLinksRewardAndTheRewardPopUp) {
    // Followed before the launch, as when the link opens the game: it only leaves a marker, and
    // the main menu pays about a second after it starts.
    ASSERT_TRUE(CampaignManager::FollowLink(CampaignManager::CampaignLink));
    platform->Launch("MainMenu");
    Run(2.5f);
    ASSERT_EQ(Top(), "DeepLinkRewardPopupMenu");
    EXPECT_EQ(SaveManager::GetDiamondCount(), 10);
    EXPECT_EQ(TextOf(std::string(kCanvas) + "DeepLinkRewardPopupMenu/Window/MapName"), "Bursa");
    EXPECT_EQ(TextOf(std::string(kCanvas) + "DeepLinkRewardPopupMenu/Window/Amounts/Diamonds/Price"), "10");
    EXPECT_EQ(TextOf(std::string(kCanvas) + "TopMenu/ButtonHolder/DiamondContainerButton/DiamondText"), "10");
    Keep("rewards_deep_link_reward.png");
    Tap(std::string(kCanvas) + "DeepLinkRewardPopupMenu/Window/OkButton");
    ASSERT_EQ(Top(), "MapsMenu");

    // As a claimed gift shows it: paid by the caller, then shown.
    SaveManager::AddCoins(750);
    SaveManager::AddDiamonds(2);
    // The pop-up is opened first and given its amounts afterwards; no frame runs between the two
    // calls.
    Find("MainMenu/MenuCanvas")->GetComponent<MenuSystem>()->ShowPopUp("RewardPopupMenu");
    Find(std::string(kCanvas) + "RewardPopupMenu")->GetComponent<RewardPopup>()->GiveReward(750, 2);
    // Coins and diamonds are counted one after the other, a second each, and the header follows. 3
    // s leave all of them finished for the picture.
    Run(3.0f);
    ASSERT_EQ(Top(), "RewardPopupMenu");
    EXPECT_EQ(TextOf(std::string(kCanvas) + "RewardPopupMenu/Window/Amounts/Coins/Price"), "750");
    EXPECT_EQ(TextOf(std::string(kCanvas) + "RewardPopupMenu/Window/Amounts/Diamonds/Price"), "2");
    // The campaign paid diamonds only, so the header's coins are just the 750 added above.
    EXPECT_EQ(TextOf(std::string(kCanvas) + "TopMenu/ButtonHolder/CoinContainerButton/CoinText"), "750");
    Keep("rewards_reward_popup.png");
}

}  // namespace

#endif
