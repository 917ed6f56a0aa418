// The mediation provider: loads after failures wait 2^min(6, n) seconds on the real clock, the
// hooks of the ad being shown, the banner's load state, and the revenue of every ad reported to
// the analytics hub.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "services/ApplovinMaxManager.h"
#include "services/SessionController.h"
#include "services/fixtures/AdsFixture.h"

namespace {

using Source = AdsManager::ShowAdSourceType;
using Result = AdsManager::ShowAdsResult;

// Drives the mediation provider against a scripted ad SDK and checks what it asks of that SDK,
// what it logs and what it sends to analytics. A test first queues the answers its loads will get,
// then calls ScriptedAds::StartProvider, because the first load of each scripted kind is answered
// during that call. After that it plays the SDK's part by displaying, rewarding, hiding or failing
// an ad, or by invoking a revenue event directly. Results are read back from the counted calls in
// ads, from Logs and from TakeAdLines. Waits pass only as frames are stepped, so SecondsUntil both
// measures a retry and makes it happen.
class ApplovinMaxManagerTest : public AdsFixture {
protected:
    // A quarter is exact in binary, so adding up steps brings in no rounding and the tests can
    // compare waits with plain equality. A wait of 2 seconds is eight steps.
    static constexpr float kStep = 0.25f;

    // Real seconds until the next call of that kind, stepping frames of kStep; -1 after limit.
    float SecondsUntil(const std::string& call, float limit = 100.0f) {
        // Only calls made after this point count, so back-to-back uses measure one retry each,
        // every one starting from the frame in which the previous retry was seen.
        const int before = ads->Count(call);
        const float start = engine::Time::unscaledTime();
        while (engine::Time::unscaledTime() - start < limit) {
            Frame(kStep);
            // Looked at after the frame has run, so the time returned includes the step in which
            // the call came.
            if (ads->Count(call) > before) return engine::Time::unscaledTime() - start;
        }
        return -1.0f;
    }
    // The fields left unset here come out as N/A in the analytics line, for example dsp_name and
    // revenue_precision.
    AdInfo Info(double revenue) const {
        AdInfo info;
        info.Revenue = revenue;
        info.NetworkName = "HouseAds";
        info.AdUnitIdentifier = "unit";
        info.AdFormat = "REWARDED";
        return info;
    }
};

// ---------------------------------------------------------------- retries

struct RetryCase {
    // Becomes the last part of the test's name, so it may hold only letters and digits.
    const char* name;
    bool interstitial;
    int failures;
    // One entry for each failure. The vectors are compared whole, so a missing or extra entry
    // fails the test as well.
    std::vector<float> waits;
    // GoogleTest finds this function by argument lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class RetryTest : public ApplovinMaxManagerTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryTest, FailedLoadsAreAskedForAgainAfterADoublingWait) {
    const RetryCase& c = GetParam();
    // Round brackets choose the constructor that takes a count and a value. Three failures give
    // false, false, false, true: the start uses the first answer and the retries after 2, 4 and 8
    // seconds use the others.
    std::deque<bool> answers(size_t(c.failures), false);
    answers.push_back(true);
    if (c.interstitial) ads->interstitialLoads = answers;
    else ads->rewardedLoads = answers;
    ScriptedAds::StartProvider();  // the first load fails at once
    const std::string call = c.interstitial ? "LoadInterstitial test-interstitial" : "LoadRewardedAd test-rewarded";

    std::vector<float> waits;
    for (int i = 0; i < c.failures; ++i) waits.push_back(SecondsUntil(call));
    EXPECT_EQ(waits, c.waits);
    EXPECT_EQ(c.interstitial ? ads->interstitialReady : ads->rewardedReady, true) << "the last load succeeded";
    // 70 seconds is longer than the highest wait of 64, so a retry wrongly left pending would show
    // up whatever its place in the row.
    EXPECT_EQ(SecondsUntil(call, 70.0f), -1.0f) << "a success asks for nothing more";
}

// Three failures stay below the cap. Ten go past it: the sixth wait is 2^6 = 64, and the seventh
// to tenth stay at 64 instead of growing to 128 and beyond.
INSTANTIATE_TEST_SUITE_P(
    BackOff, RetryTest,
    ::testing::Values(RetryCase{"ThreeRewardedFailures", false, 3, {2, 4, 8}},
                      RetryCase{"TenInterstitialFailures", true, 10, {2, 4, 8, 16, 32, 64, 64, 64, 64, 64}}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(ApplovinMaxManagerTest, ASuccessfulLoadStartsTheBackOffAgain) {
    // The start and three retries use the first four answers. The fifth meets the load that
    // follows the closed ad, and the sixth its retry.
    ads->rewardedLoads = {false, false, false, true, false, true};
    ScriptedAds::StartProvider();
    const std::string call = "LoadRewardedAd test-rewarded";
    EXPECT_EQ(SecondsUntil(call), 2.0f);
    EXPECT_EQ(SecondsUntil(call), 4.0f);
    EXPECT_EQ(SecondsUntil(call), 8.0f);
    ASSERT_TRUE(ads->rewardedReady);
    // The success itself clears the counter, before any ad has been shown.
    EXPECT_EQ(ApplovinMaxManager::_rewardedRetryAttempt, 0);

    AdsManager::ShowRewardedAd(Source::DoubleCoin, nullptr);
    ads->DisplayRewarded();
    ads->Reward();
    ads->HideRewarded();  // the next load fails
    // With the three earlier failures still counted, this wait would be 2^4 = 16 seconds.
    EXPECT_EQ(SecondsUntil(call), 2.0f);
}

TEST_F(ApplovinMaxManagerTest, ARetryOfAnEarlierRunIsDropped) {
    ads->rewardedLoads = {false};
    ScriptedAds::StartProvider();
    // The swap comes while the 2 second retry of the first run is still waiting. The fixture's
    // pointer must move too, so that a late retry would be counted on the newly installed script.
    ads = ScriptedAds::Install();  // a new run
    // 5 seconds covers the 2 second wait of the dropped retry with room to spare.
    EXPECT_EQ(SecondsUntil("LoadRewardedAd test-rewarded", 5.0f), -1.0f);
}

// ---------------------------------------------------------------- showing

TEST_F(ApplovinMaxManagerTest, AShowWithNothingLoadedAsksForALoadAndReportsNothing) {
    // One failure for the load at the start and one for the load that the show asks for.
    ads->rewardedLoads = {false, false};
    ScriptedAds::StartProvider();
    std::vector<Result> results;
    ApplovinMaxManager::ShowRewarded(Source::DoubleCoin, [&](Result r) { results.push_back(r); }, nullptr);
    EXPECT_EQ(ads->Count("ShowRewardedAd test-rewarded"), 0);
    // No frame has run since the start, so the second load comes from the show and not from the
    // retry timer.
    EXPECT_EQ(ads->Count("LoadRewardedAd test-rewarded"), 2);
    EXPECT_TRUE(results.empty());
}

TEST_F(ApplovinMaxManagerTest, AFailedDisplayLoadsAgainAndCallsNobodyBack) {
    ScriptedAds::StartProvider();
    int shown = 0;
    std::vector<Result> results;
    ApplovinMaxManager::ShowRewarded(Source::DoubleCoin, [&](Result r) { results.push_back(r); }, [&] { ++shown; });
    // The SDK refuses an ad that the provider did ask to show. A new load follows at once, but
    // neither the shown hook nor the result callback runs, so a caller waiting for a result gets
    // none on this path.
    ads->FailRewardedDisplay();
    EXPECT_EQ(ads->Count("LoadRewardedAd test-rewarded"), 2);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(results.empty());
}

TEST_F(ApplovinMaxManagerTest, AnInterstitialHandsItsDisplayAndCloseToTheHooksThenLoadsTheNext) {
    ScriptedAds::StartProvider();
    std::vector<std::string> steps;
    ApplovinMaxManager::ShowInterstitial(Source::Interstitial, [&] { steps.push_back("shown"); },
                                         [&] { steps.push_back("closed"); });
    ads->DisplayInterstitial();
    // Closing the ad runs the closed hook and also asks for the next load, which makes two loads
    // with the one from the start.
    ads->HideInterstitial();
    EXPECT_EQ(steps, (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(ads->Count("LoadInterstitial test-interstitial"), 2);

    // Readiness is taken away by hand, so the second show finds nothing and the count stays at the
    // one show made above.
    ads->interstitialReady = false;
    ApplovinMaxManager::ShowInterstitial(Source::Interstitial, [&] { steps.push_back("again"); }, nullptr);
    EXPECT_EQ(ads->Count("ShowInterstitial test-interstitial"), 1) << "nothing ready: nothing shown";
}

TEST_F(ApplovinMaxManagerTest, TheBannerShowsOnlyWhileItsLastLoadSucceeded) {
    // One answer for each time the banner is created: at the start and in the two
    // InitializeSecondCall calls below.
    ads->bannerLoads = {false, true, false};
    ScriptedAds::StartProvider();  // created, not loaded
    ApplovinMaxManager::ShowBanner(Source::LoadingBanner);
    EXPECT_FALSE(ads->bannerShown);
    EXPECT_TRUE(Logs().Contains("<color=red>ApplovinMax Banner Load Failed!</color>"));
    ApplovinMaxManager::InitializeSecondCall(true, false);  // created again, loaded
    EXPECT_TRUE(ApplovinMaxManager::_isBannerLoad);
    ApplovinMaxManager::ShowBanner(Source::LoadingBanner);
    EXPECT_TRUE(ads->bannerShown);
    // The banner is hidden before the last creation, so the final check can tell a refused show
    // from a banner that was simply left on.
    ApplovinMaxManager::HideBanner(Source::LoadingBanner);
    EXPECT_FALSE(ads->bannerShown);
    // The failure replaces the earlier success: the load state follows the latest answer, not
    // whether a banner has ever loaded.
    ApplovinMaxManager::InitializeSecondCall(true, false);  // created again, failed
    ApplovinMaxManager::ShowBanner(Source::LoadingBanner);
    EXPECT_FALSE(ads->bannerShown);
    EXPECT_EQ(ads->bannerColor, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f})) << "opaque black";
}

TEST_F(ApplovinMaxManagerTest, EveryPlacementHasItsPlacementName) {
    EXPECT_EQ(ApplovinMaxManager::FindAdPlacementID(Source::DoubleCoin), "DoubleCoin");
    EXPECT_EQ(ApplovinMaxManager::FindAdPlacementID(Source::RefreshMission), "RefreshMission");
    EXPECT_EQ(ApplovinMaxManager::FindAdPlacementID(Source::Health), "Health");
    // Sources without a name of their own fall back to the rewarded default, and that includes
    // Interstitial.
    EXPECT_EQ(ApplovinMaxManager::FindAdPlacementID(Source::FortuneWheel), "DefaultRewardedVideo");
    EXPECT_EQ(ApplovinMaxManager::FindAdPlacementID(Source::Interstitial), "DefaultRewardedVideo");
}

// ---------------------------------------------------------------- revenue

TEST_F(ApplovinMaxManagerTest, ANegativeRevenueIsLoggedAsItCameAndSentAsZero) {
    ScriptedAds::StartProvider();
    // Set after the start and still found in the line below, so the country is read when the
    // revenue arrives.
    ads->countryCode = "TR";
    const AdInfo info = Info(-1.0);
    AdMediationEvents::Rewarded::OnAdRevenuePaidEvent.Invoke("unit", &info);
    EXPECT_TRUE(Logs().Contains("ApplovinMaxManager.OnAdRevenuePaidEvent: -1"));
    // The last field of the slash-separated part is the revenue raised to 0, while the revenue
    // parameter keeps the -1 that came in. With no session present, its id and uuid are N/A and
    // its uptime is 0. The two literals join into one line, and comparing whole vectors also
    // proves that nothing else was sent.
    EXPECT_EQ(TakeAdLines(), std::vector<std::string>{
                                 "revenue Applovin/HouseAds/unit/REWARDED/N/A/N/A/TR/0 dsp_name=N/A mediation_id=max "
                                 "revenue=-1 revenue_precision=N/A session_id=N/A session_uptime=0 session_uuid=N/A"});
}

TEST_F(ApplovinMaxManagerTest, TheRevenueCarriesTheSession) {
    ScriptedAds::StartProvider();
    SessionController* session = engine::GameObject::Create("Session")->AddComponent<SessionController>();
    // The session component needs a frame before it can be found as Instance, which the next line
    // makes sure of.
    Frame();
    ASSERT_EQ(SessionController::Instance.Get(), session);
    const AdInfo info = Info(0.0125);
    AdMediationEvents::Interstitial::OnAdRevenuePaidEvent.Invoke("unit", &info);
    const std::vector<std::string> lines = TakeAdLines();
    // Must stop the test on failure, because the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u);
    // The field before the revenue is the country, N/A here. The closing space pins the end of the
    // number, so 0.01251 would not match.
    EXPECT_NE(lines[0].find("/N/A/0.0125 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("session_id=" + session->SessionId()), std::string::npos) << lines[0];
    // Both the id and the uuid carry the same SessionId value.
    EXPECT_NE(lines[0].find("session_uuid=" + session->SessionId()), std::string::npos) << lines[0];
}

TEST_F(ApplovinMaxManagerTest, AFailingCountryCodeIsLoggedAndSentAsNA) {
    ScriptedAds::StartProvider();
    ads->countryCodeFails = true;
    const AdInfo info = Info(0.5);
    // The event is the banner's, yet the line below says REWARDED: the format sent is the one in
    // the ad information, not the channel it arrived on.
    AdMediationEvents::Banner::OnAdRevenuePaidEvent.Invoke("unit", &info);
    EXPECT_TRUE(Logs().Contains(
        "ApplovinMaxManager.SendAnalyticsEvents: Failed to get country code: the configuration is not there yet"));
    const std::vector<std::string> lines = TakeAdLines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The country failure costs only its own field; the revenue of 0.5 still goes out.
    EXPECT_EQ(lines[0].rfind("revenue Applovin/HouseAds/unit/REWARDED/N/A/N/A/N/A/0.5 ", 0), 0u) << lines[0];
}

TEST_F(ApplovinMaxManagerTest, ARevenueWithoutAdInformationIsAnError) {
    ScriptedAds::StartProvider();
    AdMediationEvents::Rewarded::OnAdRevenuePaidEvent.Invoke("unit", nullptr);
    // Called directly so that its own null check is exercised apart from the one in the event
    // handler.
    ApplovinMaxManager::SendAnalyticsEvents(nullptr, 1.0f);
    EXPECT_TRUE(Logs().Contains("ApplovinMaxManager.OnAdRevenuePaidEvent: adInfo is null"));
    EXPECT_TRUE(Logs().Contains("ApplovinMaxManager.SendAnalyticsEvents: adInfo is null"));
    EXPECT_TRUE(TakeAdLines().empty());
}

}  // namespace
