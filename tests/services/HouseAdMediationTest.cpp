// The desktop's house ads through the ad manager and the mediation provider: the full-screen
// ad with its countdown on the game clock, closing it early, the interstitial's close button,
// the store link, loads from the promotions with their pictures, and the banner strip.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessUrlOpener.h"
#include "engine/host/UrlOpener.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/HouseAdBanner.h"
#include "services/HouseAdMediation.h"
#include "services/HouseAdOverlay.h"
#include "services/PromotionPicture.h"
#include "services/fixtures/AdsFixture.h"
#include "support/LoadedScenes.h"
#include "support/UiTestDriver.h"
#include "support/game/TestPictures.h"

namespace {

using Source = AdsManager::ShowAdSourceType;
using Result = AdsManager::ShowAdsResult;

// The ad section in the shape the remote configuration delivers it, with the banner switched on
// and one provider.
constexpr const char* kAds =
    R"({"interstitialSetup":{"ratio":1.0,"levelCount":1,"timeCap":60},)"
    R"("adProviderSetup":{"adProviders":{"ApplovinMax":1}},"isBannerActive":true})";
// One promotion whose picture is among the game's assets, so its load succeeds without any
// preparation.
constexpr const char* kPide =
    R"([{"promotionID":"VelmoraPideHouse","imageName":"VelmoraPideHouse","linkUrl":"https://games.velmora.example/pide-house",)"
    R"("showAdExpInterval":5,"showAdMaxRepetition":3}])";
// A quarter second is exact in binary, so the sums of frames carry no rounding error: 20 frames
// are 5 s to the digit.
constexpr float kStep = 0.25f;

// Runs the real ad manager and provider on top of the real house ads; only link opening is
// replaced, by an opener that records the address. The unit ids are pointed at those of
// HouseAdMediation, so that the provider's requests reach it. The opener and the language are
// global and are put back in TearDown, after the base fixture has finished.
class HouseAdMediationTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(ASSETS_DIR));
        engine::LocalizationManager::Reset();
        engine::LocalizationManager::SetCurrentLanguage("English");
        opener = std::make_shared<engine::HeadlessUrlOpener>();
        engine::UrlOpener::Set(opener);
        house = std::make_shared<HouseAdMediation>();
        IAdMediationService::Set(house);
        ApplovinMaxManager::_rewardedAdUnitID = HouseAdMediation::kRewardedUnit;
        ApplovinMaxManager::_interstitialAdUnitID = HouseAdMediation::kInterstitialUnit;
        ApplovinMaxManager::_bannerAdUnitId = HouseAdMediation::kBannerUnit;
    }
    void TearDown() override {
        AdsFixture::TearDown();
        engine::UrlOpener::Set(nullptr);
        engine::LocalizationManager::Reset();
    }

    // The provider started with the section's settings; its loads are in after a frame.
    void StartHouseAds(const std::string& promotions = kPide) {
        // The settings go in before the provider starts, so that its first loads already find the
        // promotions.
        SetGeneral(kAds, promotions);
        ScriptedAds::StartProvider();
        Frame(kStep);
        Frame(kStep);
    }
    HouseAdOverlay* Overlay() { return house->Overlay(); }
    // Both steps are needed: the overlay may not exist yet, and one that exists may be inactive.
    bool OverlayShown() { return Overlay() && Overlay()->gameObject().activeInHierarchy(); }
    static bool Shown(const std::string& path) { return engine::testing::IsShown(path); }
    // Gives "hidden" both when the countdown object does not exist and when it is inactive, so a
    // test can compare one text without checking for null.
    std::string Countdown() {
        engine::GameObject* go = engine::testing::FindLoaded("HouseAds/Overlay/Countdown");
        return go && go->activeInHierarchy() ? go->GetComponent<engine::Text>()->text : "hidden";
    }
    // The driver moves the game on by frames of kStep while it taps, so a tap can use up some
    // countdown time. An ASSERT that fails in here ends this helper but not the calling test.
    void Tap(const std::string& path) {
        engine::GameObject* target = engine::testing::FindLoaded(path);
        ASSERT_NE(target, nullptr) << path;
        engine::UiTestDriver ui([this] { Frame(kStep); });
        ASSERT_TRUE(ui.TapObject(target)) << path;
    }
    // Frames of kStep until the result came; the game seconds it took, or -1 after limit.
    float SecondsUntil(const std::vector<Result>& results, float limit) {
        // The result is looked at before a frame is run, so one that is already there gives 0.
        // Otherwise the answer is a multiple of kStep, and a result that comes with the last frame
        // still counts.
        const float start = engine::Time::time();
        while (engine::Time::time() - start < limit) {
            if (!results.empty()) return engine::Time::time() - start;
            Frame(kStep);
        }
        return results.empty() ? -1.0f : engine::Time::time() - start;
    }

    std::shared_ptr<HouseAdMediation> house;
    std::shared_ptr<engine::HeadlessUrlOpener> opener;
};

TEST_F(HouseAdMediationTest, ARewardedHouseAdCountsFiveSecondsDownAndPaysAtItsEnd) {
    StartHouseAds();
    ASSERT_TRUE(AdsManager::IsReady(Source::DoubleCoin));
    std::vector<Result> results;
    // The callback's answers are collected in a list instead of one variable, so that a second
    // answer would show up as well.
    AdsManager::ShowRewardedAd(Source::DoubleCoin, [&](Result r) { results.push_back(r); });
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(Countdown(), "Reward in 5 s");
    EXPECT_TRUE(Shown("HouseAds/Overlay/CloseButton")) << "a rewarded ad may be closed at any time";
    engine::GameObject* title = engine::testing::FindLoaded("HouseAds/Overlay/Window/Title");
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Velmora Pide House");
    engine::GameObject* picture = engine::testing::FindLoaded("HouseAds/Overlay/Window/Picture");
    EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite.name, "Images/CrossPromotion/VelmoraPideHouse")
        << "the built-in picture of the promotion";

    // This frame puts the ad on the screen and takes nothing off the countdown. The display count
    // is written here and not at the call.
    Frame(kStep);  // on the screen
    EXPECT_EQ(SaveManager::GetInteger(AdsManager::RewardedShowCallCount), 1) << "displayed";
    Frame(kStep);
    EXPECT_EQ(Countdown(), "Reward in 5 s") << "4.75 s left";
    // The frame before has already counted 0.25 s, so 19 more frames are left: 5 - 0.25 = 4.75 s.
    // The text is rounded up, which is why it still said 5.
    const float seconds = SecondsUntil(results, 10.0f);
    EXPECT_FLOAT_EQ(seconds, 5.0f - kStep) << "5 s counted from its first frame on the screen";
    EXPECT_EQ(results, std::vector<Result>{Result::Completed});
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(SaveManager::GetInteger(AdsManager::RewardedShowCompletedCount), 1);
    Frame(kStep);
    EXPECT_TRUE(AdsManager::IsReady(Source::DoubleCoin)) << "the next house ad is loaded";
    EXPECT_TRUE(Logs().Contains("Rewarded user: 1 Coin"));
}

TEST_F(HouseAdMediationTest, TheCountdownStandsStillWhileTheGameIsPausedOrTheApplicationIs) {
    StartHouseAds();
    std::vector<Result> results;
    AdsManager::ShowRewardedAd(Source::DoubleCoin, [&](Result r) { results.push_back(r); });
    // Five frames but four counted, since the first only puts the ad on the screen: 5 - 4 * 0.25 =
    // 4 s left.
    Frames(5, kStep);  // on the screen, 1 s counted
    const float left = Overlay()->RemainingSeconds();
    EXPECT_FLOAT_EQ(left, 4.0f);

    engine::Time::SetTimeScale(0.0f);
    // 40 frames would be 10 s, well past the 4 s that are left, so a countdown that ignored the
    // time scale would have ended and paid.
    Frames(40, kStep);
    EXPECT_FLOAT_EQ(Overlay()->RemainingSeconds(), left) << "time scale 0";
    engine::Time::SetTimeScale(1.0f);
    // The time scale is back at 1 before the application is paused, so the two ways of stopping
    // the clock are tested apart.
    engine::Runtime::Get().SendApplicationPause(true);
    Frames(40, kStep);
    EXPECT_FLOAT_EQ(Overlay()->RemainingSeconds(), left) << "application paused";
    engine::Runtime::Get().SendApplicationPause(false);
    // The full 4 s are still to run after both pauses, 16 frames, so none of the standstill was
    // made up for afterwards.
    EXPECT_FLOAT_EQ(SecondsUntil(results, 10.0f), 4.0f);
    EXPECT_EQ(results, std::vector<Result>{Result::Completed});
}

TEST_F(HouseAdMediationTest, ClosingARewardedAdBeforeItsEndReportsAbortedAndPaysNothing) {
    StartHouseAds();
    std::vector<Result> results;
    AdsManager::ShowRewardedAd(Source::DoubleCoin, [&](Result r) { results.push_back(r); });
    // Three of these four frames count, 0.75 s, so the ad is closed long before its 5 s are over.
    Frames(4, kStep);
    Tap("HouseAds/Overlay/CloseButton");
    EXPECT_EQ(results, std::vector<Result>{Result::Aborted});
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(SaveManager::GetInteger(AdsManager::RewardedShowCompletedCount), 0);
    // Ten seconds more, past the moment the reward would have been due. A countdown still running
    // behind the closed overlay would add a second result.
    Frames(40, kStep);
    EXPECT_EQ(results.size(), 1u) << "nothing more comes of it";
}

TEST_F(HouseAdMediationTest, AnInterstitialOffersItsCloseButtonAfterThreeSeconds) {
    StartHouseAds();
    std::vector<std::string> steps;
    // The two callbacks write into one list, which checks their order as well as that each is
    // called once.
    AdsManager::ShowInterstitialAd(Source::Interstitial, 1.0f, 60, 1, nullptr, [&] { steps.push_back("shown"); },
                                   [&] { steps.push_back("closed"); });
    ASSERT_TRUE(OverlayShown());
    EXPECT_FALSE(Shown("HouseAds/Overlay/CloseButton"));
    EXPECT_EQ(Countdown(), "Close in 3 s");
    // The first frame reports the ad as shown and starts the three seconds without using any of
    // them.
    Frame(kStep);
    EXPECT_EQ(steps, std::vector<std::string>{"shown"});
    // 11 * 0.25 = 2.75 s, one frame short. The next frame makes it 3 s, and the button takes the
    // place of the countdown.
    Frames(11, kStep);  // 2.75 s counted
    EXPECT_FALSE(Shown("HouseAds/Overlay/CloseButton"));
    Frame(kStep);
    EXPECT_TRUE(Shown("HouseAds/Overlay/CloseButton"));
    EXPECT_EQ(Countdown(), "hidden");
    // Unlike a rewarded ad, an interstitial does not end by itself; ten more seconds leave it
    // open.
    Frames(40, kStep);
    EXPECT_TRUE(OverlayShown()) << "it waits for the player";
    Tap("HouseAds/Overlay/CloseButton");
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(steps, (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(SaveManager::GetInteger(AdsManager::InterstitialShowCompletedCount), 1);
}

TEST_F(HouseAdMediationTest, TheOverlayTakesThePressesMeantForTheGameBelow) {
    StartHouseAds();
    // A stand-alone game canvas with a button on it, given a sorting order of its own so that the
    // overlay has to lie above a canvas that is itself raised.
    engine::GameObject* canvas = engine::GameObject::Create("Game");
    engine::RectTransform::Ensure(*canvas);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::GameObject* below = engine::GameObject::Create("Below", canvas);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*below);
    rect.sizeDelta = {400.0f, 400.0f};
    below->AddComponent<engine::Image>();
    int presses = 0;
    below->AddComponent<engine::Button>()->onClick.AddListener([&presses] { ++presses; });
    Frame(kStep);

    engine::UiTestDriver ui([this] { Frame(kStep); });
    // The press without an ad comes first. Without it, a button that could never be pressed would
    // pass the check below.
    ASSERT_TRUE(ui.TapObject(below));
    ASSERT_EQ(presses, 1) << "without an ad the press reaches the game";
    AdsManager::ShowRewardedAd(Source::DoubleCoin, nullptr);
    // The driver still reports a tap at the button's place, but the count stays at 1 because the
    // overlay takes the press.
    ASSERT_TRUE(ui.TapObject(below));
    EXPECT_EQ(presses, 1);
}

TEST_F(HouseAdMediationTest, TheStoreButtonOpensTheLinkOnlyThroughTheUrlOpener) {
    StartHouseAds();
    AdsManager::ShowRewardedAd(Source::DoubleCoin, nullptr);
    int clicks = 0;
    // The click is counted through the mediation's own event, so the test sees both effects of the
    // button: the address opened and the click reported.
    AdMediationEvents::Rewarded::OnAdClickedEvent += [&clicks](const std::string&, const AdInfo*) { ++clicks; };
    Frame(kStep);
    Tap("HouseAds/Overlay/Window/InstallButton");
    EXPECT_EQ(opener->lastUrl(), "https://games.velmora.example/pide-house");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(OverlayShown()) << "the ad stays";
}

// A promotion's link comes from configuration, so its scheme is checked before it is opened. With
// a file address the button does nothing: no link is opened and no click is reported.
TEST_F(HouseAdMediationTest, ALinkThatIsNoWebOrStoreLinkOpensNothing) {
    StartHouseAds(R"([{"promotionID":"Odd","imageName":"VelmoraPideHouse","linkUrl":"file:///etc/passwd"}])");
    int clicks = 0;
    AdMediationEvents::Interstitial::OnAdClickedEvent += [&clicks](const std::string&, const AdInfo*) { ++clicks; };
    // The interstitial is used here and the rewarded ad in the test before, so the button is
    // covered for both kinds.
    AdsManager::ShowInterstitialAd(Source::Interstitial, 1.0f, 0, 1, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OverlayShown());
    Frame(kStep);
    Tap("HouseAds/Overlay/Window/InstallButton");
    EXPECT_EQ(opener->openCount(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(HouseAdMediationTest, WithoutAPictureALoadFailsAndTheRetryFillsItOnceOneIsThere) {
    StartHouseAds(R"([{"promotionID":"Lost","imageName":"Lost","linkUrl":"https://x.example/"}])");
    EXPECT_FALSE(AdsManager::IsReady(Source::DoubleCoin)) << "no local, built-in or cloud picture";
    // The attempt count is what the wait before the next load follows from; after one failure that
    // is 2 s.
    EXPECT_EQ(ApplovinMaxManager::_rewardedRetryAttempt, 1);

    const std::string local = PromotionPicture::LocalPath("Lost");
    // The folder must exist before the picture can be written into it.
    std::filesystem::create_directories(std::filesystem::path(local).parent_path());
    WritePng(local);
    // 2 / 0.25 + 1 = 9 frames, 2.25 s. The extra frame leaves room for the load that starts at 2 s
    // to come in.
    Frames(int(2.0f / kStep) + 1, kStep);
    EXPECT_TRUE(AdsManager::IsReady(Source::DoubleCoin)) << "the load 2 s later finds the local copy";
    EXPECT_EQ(ApplovinMaxManager::_rewardedRetryAttempt, 0);
    AdsManager::ShowRewardedAd(Source::DoubleCoin, nullptr);
    engine::GameObject* picture = engine::testing::FindLoaded("HouseAds/Overlay/Window/Picture");
    const engine::Sprite& sprite = picture->GetComponent<engine::Image>()->sprite;
    EXPECT_EQ(sprite.name, "Images/CrossPromotion/Lost");
    // The size is that of the small picture written above, 4 by 2, which shows that the image
    // really came from the local copy. A successful load has also set the attempt count back to 0.
    EXPECT_EQ(sprite.width, 4);
    EXPECT_EQ(sprite.height, 2);
}

// The second promotion has no built-in picture, so one is written first, before the provider
// starts loading. Without it the promotion could not be loaded and would have no turn.
TEST_F(HouseAdMediationTest, ThePromotionsTakeTurns) {
    const std::string local = PromotionPicture::LocalPath("Kebab");
    std::filesystem::create_directories(std::filesystem::path(local).parent_path());
    WritePng(local);
    StartHouseAds(R"([{"promotionID":"VelmoraPideHouse","imageName":"VelmoraPideHouse","linkUrl":"https://a.example/"},)"
                  R"({"promotionID":"Kebab","imageName":"Kebab","linkUrl":"https://b.example/"}])");
    std::vector<std::string> shown;
    // Three ads for two promotions, so the third shows the order starting over.
    for (int i = 0; i < 3; ++i) {
        AdsManager::ShowRewardedAd(Source::DoubleCoin, nullptr);
        shown.push_back(engine::testing::FindLoaded("HouseAds/Overlay/Window/Title")->GetComponent<engine::Text>()->text);
        Tap("HouseAds/Overlay/CloseButton");
        // Gives the next ad a frame to load after the closing; the loop shows it without asking
        // whether one is ready.
        Frame(kStep);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Velmora Pide House", "Kebab", "Velmora Pide House"}));
}

TEST_F(HouseAdMediationTest, TheBannerIsAStripAlongTheBottomOfTheScreen) {
    StartHouseAds();
    AdsManager::ShowBannerAd(Source::LoadingBanner, true);
    ASSERT_TRUE(Shown("HouseAds/Banner"));
    // A frame for the layout, since the corners are read from the laid-out rectangle.
    Frame(kStep);
    engine::RectTransform* rect = engine::RectTransform::Of(*engine::testing::FindLoaded("HouseAds/Banner"));
    ASSERT_NE(rect, nullptr);
    const auto corners = rect->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, so the strip is 1920 wide and 110
    // high and starts at the bottom edge.
    EXPECT_FLOAT_EQ(corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 1920.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 110.0f);
    EXPECT_EQ(engine::testing::FindLoaded("HouseAds/Banner/Title")->GetComponent<engine::Text>()->text,
              "Velmora Pide House");

    // The whole strip is the button here; a tap on it opens the promotion's link, with no install
    // button as in the overlay.
    Tap("HouseAds/Banner");
    EXPECT_EQ(opener->lastUrl(), "https://games.velmora.example/pide-house");
    AdsManager::HideBannerAd(Source::LoadingBanner, true);
    EXPECT_FALSE(Shown("HouseAds/Banner"));
}

TEST_F(HouseAdMediationTest, TheBannerWaitsForItsPictureAndStaysWantedWhenCreatedAgain) {
    StartHouseAds(R"([{"promotionID":"Lost","imageName":"Lost","linkUrl":"https://x.example/"}])");
    AdsManager::ShowBannerAd(Source::LoadingBanner, true);
    // Asking for a banner whose picture is missing shows nothing, not even an empty strip.
    EXPECT_FALSE(Shown("HouseAds/Banner")) << "not loaded";
    EXPECT_FALSE(ApplovinMaxManager::_isBannerLoad);

    // The new promotions take effect when the section is announced again. That call creates the
    // banner anew, and its load is in one frame later.
    SetGeneral(kAds, kPide);
    ApplovinMaxManager::InitializeSecondCall(true, false);  // the section is announced again
    Frame(kStep);
    EXPECT_TRUE(ApplovinMaxManager::_isBannerLoad);
    AdsManager::ShowBannerAd(Source::LoadingBanner, true);
    EXPECT_TRUE(Shown("HouseAds/Banner"));
    // Creates the banner again while it is showing. No further ShowBannerAd follows, so the
    // provider itself has to remember that the banner was asked for and show it once it is loaded.
    ApplovinMaxManager::InitializeSecondCall(true, false);
    Frame(kStep);
    EXPECT_TRUE(Shown("HouseAds/Banner")) << "a banner asked for stays up through its re-creation";
}

}  // namespace
