// The ad manager: the interstitial gates, the saved show and completion counts, the ad
// analytics, the providers the "general" section starts and their turns, the banner and the
// tester switch, over the mediation provider and a scripted mediation service.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "engine/util/Random.h"
#include "menus/InterstitialRequest.h"
#include "services/AdsManager.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/ApplovinMaxManager.h"
#include "services/RemoteConfigIntegrator.h"
#include "services/fixtures/AdsFixture.h"

namespace {

using Source = AdsManager::ShowAdSourceType;
using Result = AdsManager::ShowAdsResult;
using Provider = AdsManager::AdsProvider;

// A chance of 1.0 passes any draw below one, which leaves the time cap and the activation level as
// the values that could hold an ad back.
constexpr const char* kInterstitialAds =
    R"({"interstitialSetup":{"ratio":1.0,"levelCount":1,"timeCap":60,"activationLevel":10},)"
    R"("adProviderSetup":{"adProviders":{"ApplovinMax":1}},"isBannerActive":true})";

// Adds short helpers to the ads fixture: tests drive the scripted service through ads, then
// compare the calls it received, the analytics lines and the saved counters.
class AdsManagerTest : public AdsFixture {
protected:
    // The provider started, an interstitial and a rewarded ad ready.
    void StartAds() {
        ads = ScriptedAds::Start();
        // Lines logged during the start are thrown away, so a test's later TakeAdLines holds only
        // what its own ads produced.
        TakeAdLines();
    }
    // The text has to match a whole recorded call, ad unit included, such as "ShowInterstitial
    // test-interstitial".
    int Calls(const std::string& call) const { return ads->Count(call); }
    static int Saved(const char* key) { return SaveManager::GetInteger(key); }
};

// ---------------------------------------------------------------- interstitial gates

enum class Draw { Low, AtRatio, JustBelowRatio };

// One combination of gate inputs with its expected outcome. The ratio field counts only with
// Draw::Low; the other two draws replace it with a value computed from the actual draw.
struct GateCase {
    const char* name;
    float ratio;
    Draw draw;
    int savedCalls;
    int levelCount;
    double secondsSinceLastAd;
    int timeCap;
    bool ready;
    bool shown;
    int callsAfter;  // the saved spacing count once the call (and the ad, when shown) is over
    friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class InterstitialGateTest : public AdsManagerTest, public ::testing::WithParamInterface<GateCase> {
protected:
    // The seed of a chance draw of 0.3 or less, and that draw.
    static float SeedLowDraw() {
        // Seeds are tried upwards from 1 until the first draw lies above 0 and at most 0.3. Zero
        // is excluded because a ratio equal to it would be the same as a chance of zero, which has
        // its own case.
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            const float draw = engine::Random::Value();
            if (draw > 0.0f && draw <= 0.3f) {
                // Value() has already used up the draw, so the generator is seeded again and the
                // code under test gets that same number next.
                engine::Random::Seed(seed);
                return draw;
            }
        }
    }
};

TEST_P(InterstitialGateTest, AnInterstitialShowsOnlyThroughEveryGate) {
    const GateCase& c = GetParam();
    StartAds();
    ads->interstitialReady = c.ready;
    SaveManager::SetInteger(AdsManager::InterstitialShowCallCount, c.savedCalls);
    // The date is set after the start of the ads and counted back from the fixture's clock, so 59
    // and 60 seconds fall exactly on either side of the cap.
    AdsManager::SetLastShownAdDate(Now().AddSeconds(-c.secondsSinceLastAd));
    // Seeding comes last before the call. Any random draw in between would shift the sequence, and
    // the ratio would no longer match the draw it was built from.
    const float draw = SeedLowDraw();
    float ratio = c.ratio;
    if (c.draw == Draw::AtRatio) ratio = draw;
    // The next float above the draw is the smallest ratio that lets it through. Together with
    // AtRatio it pins the comparison as strictly less than.
    if (c.draw == Draw::JustBelowRatio) ratio = std::nextafter(draw, 2.0f);

    // The three callbacks write into one list, so their order is checked as well as their number.
    std::vector<std::string> steps;
    AdsManager::ShowInterstitialAd(
        Source::Interstitial, ratio, c.timeCap, c.levelCount, [&] { steps.push_back("ready"); },
        [&] { steps.push_back("shown"); }, [&] { steps.push_back("closed"); });
    EXPECT_EQ(Calls("ShowInterstitial test-interstitial"), c.shown ? 1 : 0);
    if (c.shown) {
        // The scripted service does nothing by itself: the test plays the display and the close.
        // The five seconds between them tell a date saved at the close from one saved at the
        // display.
        ads->DisplayInterstitial();
        AdvanceClock(5.0);
        ads->HideInterstitial();
        EXPECT_EQ(steps, (std::vector<std::string>{"ready", "shown", "closed"}));
        EXPECT_EQ(TakeAdLines(), (std::vector<std::string>{"Interstitial_Request SourceType=Interstitial",
                                                            "Interstitial_Show SourceType=Interstitial",
                                                            "Interstitial_Completion SourceType=Interstitial"}));
        EXPECT_EQ(Saved(AdsManager::InterstitialShowCompletedCount), 1);
        EXPECT_EQ(AdsManager::LastShownAdDate(), Now()) << "the time cap counts from the close";
    } else {
        // A held-back call is silent: no callback runs, not even the one for a closed ad, so
        // callers cannot wait for one to continue.
        EXPECT_TRUE(steps.empty());
        EXPECT_TRUE(TakeAdLines().empty());
        EXPECT_EQ(Saved(AdsManager::InterstitialShowCompletedCount), 0);
    }
    EXPECT_EQ(Saved(AdsManager::InterstitialShowCallCount), c.callsAfter);
}

// A day since the last ad is far beyond the 60-second cap, which takes that gate out of the cases
// about something else.
constexpr double kDay = 86400.0;

// Apart from the first, the cases bend one or two inputs away from an open gate. For the spacing,
// a saved count of 5 with a level count of 3 is no multiple, so the call is held and 3 is saved; 6
// is a multiple, so the ad shows and 1 is saved. A level count of zero must not divide: from 2 the
// call is held and 3 is saved. A missed chance, a running time cap or a missing ad leaves the
// saved count as it was.
INSTANTIATE_TEST_SUITE_P(
    Gates, InterstitialGateTest,
    ::testing::Values(
        GateCase{"ChanceOneShows", 1.0f, Draw::Low, 0, 1, kDay, 60, true, true, 1},
        GateCase{"ChanceZeroNeverShows", 0.0f, Draw::Low, 0, 1, kDay, 60, true, false, 0},
        GateCase{"ADrawAtTheRatioMisses", 0.0f, Draw::AtRatio, 0, 1, kDay, 60, true, false, 0},
        GateCase{"ADrawJustBelowTheRatioShows", 0.0f, Draw::JustBelowRatio, 0, 1, kDay, 60, true, true, 1},
        GateCase{"AChanceAboveOneCountsAsOne", 5.0f, Draw::Low, 0, 1, kDay, 60, true, true, 1},
        GateCase{"ANegativeChanceCountsAsZero", -1.0f, Draw::Low, 0, 1, kDay, 60, true, false, 0},
        GateCase{"FiftyNineSecondsAfterTheLastAdTheCapHolds", 1.0f, Draw::Low, 0, 1, 59.0, 60, true, false, 0},
        GateCase{"SixtySecondsAfterTheLastAdItShows", 1.0f, Draw::Low, 0, 1, 60.0, 60, true, true, 1},
        GateCase{"AZeroTimeCapHoldsNothingBack", 1.0f, Draw::Low, 0, 1, 0.0, 0, true, true, 1},
        GateCase{"CountFiveOfThreeWaitsAndCounts", 1.0f, Draw::Low, 5, 3, kDay, 60, true, false, 3},
        GateCase{"CountSixOfThreeTries", 1.0f, Draw::Low, 6, 3, kDay, 60, true, true, 1},
        GateCase{"ALevelCountOfZeroTriesOnlyFromZero", 1.0f, Draw::Low, 2, 0, kDay, 60, true, false, 3},
        GateCase{"NoReadyAdLeavesTheCycleWhereItIs", 1.0f, Draw::Low, 3, 1, kDay, 60, false, false, 3},
        GateCase{"AMissedChanceCountsNothing", 0.1f, Draw::AtRatio, 2, 3, kDay, 60, true, false, 2}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, APurchaserSeesNoInterstitial) {
    StartAds();
    MakePurchaser(true);
    // Chance 1, no time cap and a level count of 1 open the other gates, so the purchase alone can
    // explain the missing ad.
    AdsManager::ShowInterstitialAd(Source::Interstitial, 1.0f, 0, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(Calls("ShowInterstitial test-interstitial"), 0);
    EXPECT_TRUE(TakeAdLines().empty());
    // The purchaser's call does not move the spacing count either.
    EXPECT_EQ(Saved(AdsManager::InterstitialShowCallCount), 0);
}

TEST_F(AdsManagerTest, TheTesterSwitchKeepsInterstitialsAway) {
    StartAds();
    // The panel with its ads switch off is made after the ads have started, so the test shows that
    // ready ads are held back too.
    MakePanel(false);
    AdsManager::ShowInterstitialAd(Source::Interstitial, 1.0f, 0, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(Calls("ShowInterstitial test-interstitial"), 0);
    EXPECT_TRUE(TakeAdLines().empty());
}

// The level end asks with the section's chance and time cap; its activation level holds nothing back.
TEST_F(AdsManagerTest, TheActivationLevelOfTheSetupHoldsNoInterstitialBack) {
    StartAds();
    SetGeneral(kInterstitialAds);
    // Level 1 lies well below the activation level of 10 in the section.
    SaveManager::SetExperienceLevel(1);
    // A day back clears the section's 60-second cap, so the request can show at once.
    AdsManager::SetLastShownAdDate(Now().AddDays(-1));
    InterstitialRequest::Send();
    EXPECT_EQ(Calls("ShowInterstitial test-interstitial"), 1) << "a player of level 1, activation level 10";
}

// ---------------------------------------------------------------- rewarded ads

TEST_F(AdsManagerTest, AWatchedVideoPaysTheCallerFirstThenCountsItsShowAndCompletion) {
    StartAds();
    // Different starting values keep the counters apart: 4 must become 5 at the display, and 3
    // must become 4 after the reward.
    SaveManager::SetInteger(AdsManager::RewardedShowCallCount, 4);
    SaveManager::SetInteger(AdsManager::RewardedShowCompletedCount, 3);
    std::vector<std::string> order;
    // Analytics events and the caller's result go into the same list, which is how the test sees
    // that the payment comes before the completion event.
    AnalyticsBroadcaster::DelegateLogAdEvent += [&order](AnalyticsBroadcaster::AdCondition c, auto*, auto*) {
        order.push_back(AnalyticsBroadcaster::NameOf(c));
    };
    std::vector<Result> results;
    // The check inside the callback runs at the moment of payment, when the completed count must
    // still be 3.
    AdsManager::ShowRewardedAd(Source::DoubleCoin, [&](Result r) {
        results.push_back(r);
        order.push_back("paid");
        EXPECT_EQ(Saved(AdsManager::RewardedShowCompletedCount), 3) << "counted after the caller";
    });
    EXPECT_EQ(Calls("ShowRewardedAd test-rewarded"), 1);
    EXPECT_EQ(Saved(AdsManager::RewardedShowCallCount), 4) << "counted when displayed";

    ads->DisplayRewarded();
    EXPECT_EQ(Saved(AdsManager::RewardedShowCallCount), 5);
    AdvanceClock(5.0);
    // The service reports the reward while the video is still open, and the hide follows. The
    // payment hangs on the first event and the next load on the second.
    ads->Reward();
    ads->HideRewarded();
    EXPECT_EQ(results, std::vector<Result>{Result::Completed});
    EXPECT_EQ(order, (std::vector<std::string>{"Rewarded_Request", "Rewarded_Show", "paid", "Rewarded_Completion"}));
    EXPECT_EQ(Saved(AdsManager::RewardedShowCompletedCount), 4);
    EXPECT_EQ(AdsManager::LastShownAdDate(), Now());
    // Rewarded lines name their placement under Ads_Source, while interstitial lines use
    // SourceType.
    EXPECT_EQ(TakeAdLines().front(), "Rewarded_Request Ads_Source=DoubleCoin");
    // One load belongs to the start and one to the hide.
    EXPECT_EQ(Calls("LoadRewardedAd test-rewarded"), 2) << "the next ad loads once this one is hidden";
}

TEST_F(AdsManagerTest, WithoutAReadyVideoTheCallerHearsNotAvailableAtOnce) {
    StartAds();
    // The service has started normally, so NotAvailable here comes from the missing video and not
    // from a missing provider.
    ads->rewardedReady = false;
    std::vector<Result> results;
    EXPECT_FALSE(AdsManager::IsReady(Source::MiniGame));
    AdsManager::ShowRewardedAd(Source::MiniGame, [&](Result r) { results.push_back(r); });
    // No frame or service event runs in between, so the callback has been called before
    // ShowRewardedAd returns.
    EXPECT_EQ(results, std::vector<Result>{Result::NotAvailable});
    EXPECT_TRUE(TakeAdLines().empty());
    EXPECT_EQ(Calls("ShowRewardedAd test-rewarded"), 0);
}

TEST_F(AdsManagerTest, AVideoClosedBeforeItsEndReportsAbortedOnceAndPaysNothing) {
    StartAds();
    std::vector<Result> results;
    AdsManager::ShowRewardedAd(Source::WatchVideoMenu, [&](Result r) { results.push_back(r); });
    ads->DisplayRewarded();
    AdvanceClock(2.0);
    ads->HideRewarded();
    // The repeated hide must find the callback already used, otherwise the caller would hear
    // Aborted twice.
    ads->HideRewarded();
    EXPECT_EQ(results, std::vector<Result>{Result::Aborted});
    EXPECT_EQ(Saved(AdsManager::RewardedShowCompletedCount), 0);
    // The show counts from the display, whatever the ending, so the two saved counters may drift
    // apart.
    EXPECT_EQ(Saved(AdsManager::RewardedShowCallCount), 1);
    // An aborted video also moves the last-ad date and so delays the next interstitial under its
    // time cap.
    EXPECT_EQ(AdsManager::LastShownAdDate(), Now());
    EXPECT_EQ(TakeAdLines(), (std::vector<std::string>{"Rewarded_Request Ads_Source=WatchVideoMenu",
                                                        "Rewarded_Show Ads_Source=WatchVideoMenu"}));
}

TEST_F(AdsManagerTest, ASecondRewardEventForTheSameVideoPaysOnce) {
    StartAds();
    int paid = 0;
    AdsManager::ShowRewardedAd(Source::DoubleCoin, [&](Result r) { paid += r == Result::Completed; });
    ads->DisplayRewarded();
    ads->Reward();
    // The first reward uses up the pending request. A second one that still found it would pay and
    // count the same video again.
    ads->Reward();
    ads->HideRewarded();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Saved(AdsManager::RewardedShowCompletedCount), 1);
}

TEST_F(AdsManagerTest, ASecondStartOfTheServiceJoinsTheRewardOnce) {
    StartAds();
    // If this second start joined the event handlers again, one reward event would reach the
    // caller twice.
    ApplovinMaxManager::Initialize(false, false);  // the service reports its start again
    int paid = 0;
    AdsManager::ShowRewardedAd(Source::DoubleCoin, [&](Result r) { paid += r == Result::Completed; });
    ads->DisplayRewarded();
    ads->Reward();
    ads->HideRewarded();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, ANullCallbackStillShowsCountsAndLogs) {
    StartAds();
    // Callers that need no result may pass null; counting and logging do not depend on the
    // callback.
    AdsManager::ShowRewardedAd(Source::FortuneWheel, nullptr);
    ads->DisplayRewarded();
    ads->Reward();
    ads->HideRewarded();
    EXPECT_EQ(Saved(AdsManager::RewardedShowCompletedCount), 1);
    // The three lines are the request, the show and the completion.
    EXPECT_EQ(TakeAdLines().size(), 3u);
}

TEST_F(AdsManagerTest, APurchaserStillWatchesRewardedVideos) {
    StartAds();
    // The purchase flag that holds interstitials and the banner back does not apply to rewarded
    // videos.
    MakePurchaser(true);
    std::vector<Result> results;
    AdsManager::ShowRewardedAd(Source::RefreshMission, [&](Result r) { results.push_back(r); });
    ads->DisplayRewarded();
    ads->Reward();
    // The result is there before any hide, since the reward event alone settles a completed video.
    EXPECT_EQ(results, std::vector<Result>{Result::Completed});
}

TEST_F(AdsManagerTest, WithTheTesterSwitchOffEveryVideoCompletesAtOnceWithoutAService) {
    // With the service removed, readiness and completion can only come from the tester switch.
    ScriptedAds::Reset();  // no service at all
    MakePanel(false);
    Frame();
    EXPECT_TRUE(AdsManager::IsReady(Source::DoubleCoin));
    std::vector<Result> results;
    AdsManager::ShowRewardedAd(Source::DoubleCoin, [&](Result r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<Result>{Result::Completed});
    EXPECT_TRUE(TakeAdLines().empty());
    // A completion granted by the switch leaves no trace in the saved counts or the analytics.
    EXPECT_EQ(Saved(AdsManager::RewardedShowCompletedCount), 0);

    ads = ScriptedAds::Install();
    // The provider starts with a chance of 1 and both flags on, so the silence checked below comes
    // from the tester switch and not from its settings.
    AdsManager::InitializeAdsProvider(Provider::ApplovinMax, 1.0f, true, true);
    // The start records its own calls, which are cleared to leave only those of the three
    // requests.
    ads->calls.clear();
    AdsManager::ShowBannerAd(Source::LoadingBanner, true);
    AdsManager::HideBannerAd(Source::LoadingBanner, true);
    AdsManager::LoadAds(Source::Interstitial);
    EXPECT_TRUE(ads->calls.empty()) << "no banner shown or hidden, no ad loaded";
}

TEST_F(AdsManagerTest, AnEnabledPanelWithItsAdsSwitchOnLeavesAdsAsTheyAre) {
    StartAds();
    MakePanel(true);
    // With no video ready, an honest answer is false; the switch's shortcut would have said true.
    ads->rewardedReady = false;
    EXPECT_FALSE(AdsManager::IsReady(Source::DoubleCoin));
}

// ---------------------------------------------------------------- providers

TEST_F(AdsManagerTest, TheManagerStartsTheMediationProviderWithoutInterstitialsOrBanner) {
    AdsManager* manager = MakeManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(AdsManager::ActiveAdsProviders(), std::vector<Provider>{Provider::ApplovinMax});
    EXPECT_EQ(AdsManager::ActiveProvider(), Provider::ApplovinMax);
    // The whole call list is compared, so the absence of an interstitial load and a banner
    // creation is part of the check. Those wait for the "general" section.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"SetSdkKey test-sdk-key", "SetUserId ", "InitializeSdk",
                                                    "LoadRewardedAd test-rewarded"}));
    // The last-ad date begins a day back, so a 60-second cap does not hold the first interstitial.
    EXPECT_EQ(AdsManager::LastShownAdDate(), Now().AddDays(-1));
    EXPECT_TRUE(Logs().Contains("Call ApplovinMax Initialize!"));
    EXPECT_TRUE(Logs().Contains("ApplovinMax Initialized Successfuly!"));
}

TEST_F(AdsManagerTest, TheSectionStartsItsProvidersInTheOrderOfItsJson) {
    MakeManager();
    ads->calls.clear();
    // The keys are deliberately mixed: declared names, an unknown name, numbers, and "ironsource",
    // which is skipped because names match by exact case.
    SetGeneral(R"({"interstitialSetup":{"ratio":0.5,"timeCap":60},"isBannerActive":true,)"
               R"("adProviderSetup":{"adProviders":{"Vungle":1,"Nobody":3,"ApplovinMax":2,"1":1,"9":1,"ironsource":1}}})");
    RemoteConfigIntegrator::OnConfigInit.Invoke("general");
    // ApplovinMax leads although the section names Vungle first, because the manager had already
    // started it. Its second mention adds no entry.
    EXPECT_EQ(AdsManager::ActiveAdsProviders(),
              (std::vector<Provider>{Provider::ApplovinMax, Provider::Vungle, Provider::Fyber}))
        << "names as declared or numbers of providers; others are skipped";
    // A ratio above zero brings the interstitial load and isBannerActive the banner. The service
    // itself is not initialized again.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"LoadInterstitial test-interstitial", "CreateBanner test-banner",
                                                    "SetBannerBackgroundColor test-banner"}))
        << "the provider seen again is called a second time, with the section's switches";
    EXPECT_EQ(AdsManager::ActiveProvider(), Provider::ApplovinMax) << "the active provider stays";

    ads->calls.clear();
    // The same section is announced twice to show which effects repeat: the banner is created
    // again, while the provider list and the loaded interstitial stay as they are.
    RemoteConfigIntegrator::OnConfigInit.Invoke("general");
    EXPECT_EQ(AdsManager::ActiveAdsProviders().size(), 3u) << "no repeats";
    EXPECT_EQ(ads->Count("CreateBanner test-banner"), 1) << "every announcement calls it again";
    EXPECT_EQ(ads->Count("LoadInterstitial test-interstitial"), 0) << "an interstitial is still loaded";
}

TEST_F(AdsManagerTest, OnlyTheGeneralSectionWithProvidersCounts) {
    MakeManager();
    ads->calls.clear();
    SetGeneral(kInterstitialAds);
    // The stored section is complete here, so the name passed to the event is what makes the
    // manager ignore it.
    RemoteConfigIntegrator::OnConfigInit.Invoke("decoration");
    // Chance and banner are set but no providers are listed, and without that list the switches
    // reach no one.
    SetGeneral(R"({"interstitialSetup":{"ratio":1.0},"isBannerActive":true})");
    RemoteConfigIntegrator::OnConfigInit.Invoke("general");
    SetGeneral("");
    RemoteConfigIntegrator::OnConfigInit.Invoke("general");
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(AdsManagerTest, AChanceOfZeroLeavesInterstitialsOffAndTheBannerSwitchItsOwn) {
    MakeManager();
    ads->calls.clear();
    // Both switches are off while the provider is listed, so it is called again but has nothing to
    // load or create.
    SetGeneral(R"({"interstitialSetup":{"ratio":0.0},"adProviderSetup":{"adProviders":{"ApplovinMax":1}},)"
               R"("isBannerActive":false})");
    RemoteConfigIntegrator::OnConfigInit.Invoke("general");
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(AdsManagerTest, ADisplayedVideoHandsTheTurnToTheNextProvider) {
    MakeManager();
    // Two providers are needed for the turn to move; the second one has no scripted service behind
    // it.
    SetGeneral(R"({"adProviderSetup":{"adProviders":{"ApplovinMax":1,"IronSource":1}}})");
    RemoteConfigIntegrator::OnConfigInit.Invoke("general");
    AdsManager::ShowRewardedAd(Source::DoubleCoin, nullptr);
    ads->DisplayRewarded();
    EXPECT_EQ(Saved(AdsManager::RewardedShowCallCount), 1);
    // The turn passes at the display, before the video has ended. The reward and the hide that
    // follow still belong to the provider that showed it.
    EXPECT_EQ(AdsManager::ActiveProvider(), Provider::IronSource);
    ads->Reward();
    ads->HideRewarded();
    ASSERT_TRUE(ads->rewardedReady) << "the mediation service has a new video";
    EXPECT_FALSE(AdsManager::IsReady(Source::DoubleCoin)) << "an idle provider has none";
    std::vector<Result> results;
    AdsManager::ShowRewardedAd(Source::DoubleCoin, [&](Result r) { results.push_back(r); });
    // Readiness is asked of the active provider alone: the loaded video of the other one is not
    // used as a fallback.
    EXPECT_EQ(results, std::vector<Result>{Result::NotAvailable});
}

TEST_F(AdsManagerTest, AVideoShownBeforeTheManagerStartedKeepsTheActiveProvider) {
    // The provider is started directly, past the manager, so it can show a video while the list of
    // active providers is still empty.
    ApplovinMaxManager::Initialize(false, false);  // the provider runs, but no provider is listed
    ASSERT_TRUE(AdsManager::ActiveAdsProviders().empty());
    int shows = 0;
    AdsManager::ShowRewardedAd(Source::DoubleCoin, nullptr);
    // The listener joins after the request and counts shows alone, which proves that the display
    // was handled to its end with no provider to pass the turn to.
    AnalyticsBroadcaster::DelegateLogAdEvent += [&shows](AnalyticsBroadcaster::AdCondition c, auto*, auto*) {
        shows += c == AnalyticsBroadcaster::AdCondition::Rewarded_Show;
    };
    ads->DisplayRewarded();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(AdsManager::ActiveProvider(), Provider::ApplovinMax);
}

TEST_F(AdsManagerTest, OnlyAStartedProviderBecomesTheActiveOne) {
    MakeManager();
    // Asking for a provider that was not started is refused with a log line, and the next line
    // names the one that stays active.
    AdsManager::ChangeActiveAdsProvider(Provider::GoogleAds);
    EXPECT_TRUE(Logs().Contains("Ads Provider is not active"));
    EXPECT_TRUE(Logs().Contains("Active Ads Provider changed to: ApplovinMax"));
    // Starting a provider puts it on the list but does not make it active; the change has to be
    // asked for separately.
    AdsManager::InitializeAdsProvider(Provider::GoogleAds, 1.0f, false, false);
    AdsManager::ChangeActiveAdsProvider(Provider::GoogleAds);
    EXPECT_TRUE(Logs().Contains("Active Ads Provider changed to: GoogleAds"));
    // The mediation service is emptied so that a ready answer cannot come from it.
    ads->rewardedReady = false;
    EXPECT_TRUE(AdsManager::IsReady(Source::DoubleCoin)) << "that provider always answers ready";
    std::vector<Result> results;
    AdsManager::ShowRewardedAd(Source::DoubleCoin, [&](Result r) { results.push_back(r); });
    // Neither Completed nor NotAvailable arrives, so a caller must not count on a callback from
    // this provider.
    EXPECT_TRUE(results.empty()) << "and then reports nothing";
}

// ---------------------------------------------------------------- banner and preloads

struct BannerCase {
    const char* name;
    bool purchaser;
    bool active;
    bool loaded;
    bool shown;
    friend void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }
};

class BannerGateTest : public AdsManagerTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerGateTest, TheBannerShowsWhenSwitchedOnAndLoadedAndStillHidesForAPurchaser) {
    const BannerCase& c = GetParam();
    // The load result has to be scripted before the provider starts, because the banner is
    // requested during that start.
    if (!c.loaded) ads->bannerLoads = {false};
    ScriptedAds::StartProvider();
    MakePurchaser(c.purchaser);
    AdsManager::ShowBannerAd(Source::LoadingBanner, c.active);
    EXPECT_EQ(ads->bannerShown, c.shown);
    // The flag is forced on because in three of the four cases the banner never showed, and hiding
    // it would then prove nothing.
    ads->bannerShown = true;
    AdsManager::HideBannerAd(Source::LoadingBanner, true);
    EXPECT_FALSE(ads->bannerShown) << "hiding asks nothing of the purchaser flag";
}

// The first case meets all three conditions and each of the others breaks exactly one, so a
// failing case names its gate.
INSTANTIATE_TEST_SUITE_P(Banner, BannerGateTest,
                         ::testing::Values(BannerCase{"Shown", false, true, true, true},
                                           BannerCase{"SwitchedOff", false, false, true, false},
                                           BannerCase{"Purchaser", true, true, true, false},
                                           BannerCase{"NotLoaded", false, true, false, false}),
                         [](const ::testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, APreloadAsksForTheAdOfItsPlacementWhenNoneIsReady) {
    StartAds();
    ads->calls.clear();
    AdsManager::LoadAds(Source::Interstitial);
    // The placement picks the kind of ad: Interstitial asks for an interstitial, MiniGame for a
    // rewarded video.
    AdsManager::LoadAds(Source::MiniGame);
    EXPECT_TRUE(ads->calls.empty()) << "both are ready";
    // Only the readiness changes between the two rounds, so the two loads that follow are caused
    // by it.
    ads->interstitialReady = ads->rewardedReady = false;
    AdsManager::LoadAds(Source::Interstitial);
    AdsManager::LoadAds(Source::MiniGame);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"LoadInterstitial test-interstitial", "LoadRewardedAd test-rewarded"}));
}

}  // namespace
