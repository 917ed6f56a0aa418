/*
 * Drives rewarded, interstitial and banner ads through the mediation service and passes its events
 * back to the game. Initialize joins the initialized event, which then starts the formats that are
 * switched on; each format joins its own handlers before it asks for an ad. The show methods store
 * the caller's actions in static hooks, and the event handlers run them later. Failed loads come
 * back through the main thread queue, and paid revenue goes on to the analytics broadcaster. All
 * state is static, so ResetState has to undo it between runs.
 */
#include "services/ApplovinMaxManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/IAdMediationService.h"
#include "services/SessionController.h"

using Rewarded = AdMediationEvents::Rewarded;
using Interstitial = AdMediationEvents::Interstitial;
using Banner = AdMediationEvents::Banner;

namespace {

IAdMediationService& Sdk() { return IAdMediationService::Current(); }

std::string OrNA(const std::optional<std::string>& text) { return text ? *text : "N/A"; }

// The revenue as invariant-culture decimal text: the shortest digits that read back the same.
std::string DecimalText(double value) { return engine::Format("{0}", value); }

// Runs the action once; the hook is empty afterwards, whatever the action does.
void RunOnce(ApplovinMaxManager::Action& hook) {
    // The action leaves the hook before it is called, so an action that sets the same hook again
    // keeps its new value. The explicit null is needed because a moved-from function object is not
    // guaranteed to be empty.
    ApplovinMaxManager::Action taken = std::move(hook);
    hook = nullptr;
    if (taken) taken();
}

}  // namespace

// ---------------------------------------------------------------- start

void ApplovinMaxManager::Initialize(bool isBannerActive, bool isInterstitialActive) {
    // Stored in statics because the initialized event comes later and its handler reads them then.
    // A further Initialize before that event therefore decides which formats start.
    _bannerSwitch = isBannerActive;
    _interstitialSwitch = isInterstitialActive;
    // The handler is added once however often Initialize is called; without the flag, every
    // further call would make one event start the formats once more.
    if (!_sdkInitializedJoined) {
        _sdkInitializedJoined = true;
        AdMediationEvents::OnSdkInitializedEvent += [] {
            InitializeRewardedAds();
            if (_interstitialSwitch) InitializeInterstitialAds();
            if (_bannerSwitch) InitializeBannerAds();
            engine::Log::Info("ApplovinMax Initialized Successfuly!");
        };
    }
    Sdk().SetSdkKey(_sdkKey);
    Sdk().SetUserId(_userID);
    Sdk().InitializeSdk();
    engine::Log::Info("Call ApplovinMax Initialize!");
}

// Starts the chosen formats at once, without waiting for the initialized event and without
// changing the stored switches. The join flags keep a format that was already started from getting
// its handlers twice.
void ApplovinMaxManager::InitializeSecondCall(bool isBannerActive, bool isInterstitialActive) {
    if (isInterstitialActive) InitializeInterstitialAds();
    if (isBannerActive) InitializeBannerAds();
}

void ApplovinMaxManager::InitializeRewardedAds() {
    JoinRewardedEvents();
    LoadRewardedAd();
}

void ApplovinMaxManager::InitializeInterstitialAds() {
    JoinInterstitialEvents();
    LoadInterstitial();
}

// The handlers join before the banner is made, so a service that answers at once is heard.
void ApplovinMaxManager::InitializeBannerAds() {
    JoinBannerEvents();
    Sdk().CreateBanner(_bannerAdUnitId, IAdMediationService::BannerPosition::BottomCenter);
    Sdk().SetBannerBackgroundColor(_bannerAdUnitId, _bannerBackgroudColor);
}

// The handlers join once a run: a second start of the service must not pay a reward twice.
void ApplovinMaxManager::JoinRewardedEvents() {
    if (_rewardedEventsInitialized) return;
    _rewardedEventsInitialized = true;
    // A successful load ends the row of failures, so the next failure waits 2 seconds again and
    // not the longer time reached before.
    Rewarded::OnAdLoadedEvent += [](const std::string&, const AdInfo*) { _rewardedRetryAttempt = 0; };
    Rewarded::OnAdLoadFailedEvent += [](const std::string&, const AdErrorInfo&) {
        // Counted before the delay is computed: the first failure gives attempt 1 and 2 seconds,
        // the second gives attempt 2 and 4 seconds.
        ++_rewardedRetryAttempt;
        RetryAfter(RetryDelaySeconds(_rewardedRetryAttempt), &LoadRewardedAd);
    };
    Rewarded::OnAdDisplayedEvent += [](const std::string&, const AdInfo*) {
        if (OnRewardedShown) OnRewardedShown();
    };
    Rewarded::OnAdDisplayFailedEvent += [](const std::string&, const AdErrorInfo&, const AdInfo*) { LoadRewardedAd(); };
    Rewarded::OnAdClickedEvent += [](const std::string&, const AdInfo*) {};
    Rewarded::OnAdHiddenEvent += [](const std::string&, const AdInfo*) { OnRewardedHidden(); };
    Rewarded::OnAdReceivedRewardEvent += [](const std::string&, const AdReward& reward, const AdInfo*) {
        OnRewardedAdReceivedReward(reward);
    };
    Rewarded::OnAdRevenuePaidEvent += &OnAdRevenuePaidEvent;
}

void ApplovinMaxManager::JoinInterstitialEvents() {
    if (_interstitialEventsInitialized) return;
    _interstitialEventsInitialized = true;
    Interstitial::OnAdLoadedEvent += [](const std::string&, const AdInfo*) { _interstitialRetryAttempt = 0; };
    Interstitial::OnAdLoadFailedEvent += [](const std::string&, const AdErrorInfo&) {
        // Interstitials count their failures apart from rewarded ads, so trouble with one format
        // does not lengthen the waits of the other.
        ++_interstitialRetryAttempt;
        RetryAfter(RetryDelaySeconds(_interstitialRetryAttempt), &LoadInterstitial);
    };
    Interstitial::OnAdDisplayedEvent += [](const std::string&, const AdInfo*) {
        if (OnInterstitialShown) OnInterstitialShown();
    };
    Interstitial::OnAdDisplayFailedEvent += [](const std::string&, const AdErrorInfo&, const AdInfo*) {
        LoadInterstitial();
    };
    Interstitial::OnAdClickedEvent += [](const std::string&, const AdInfo*) {};
    Interstitial::OnAdHiddenEvent += [](const std::string&, const AdInfo*) {
        // The closed action runs before the next load is requested. The hook is not emptied here;
        // it stays set until ShowInterstitial replaces it or ResetState clears it.
        if (OnInterstitialClosed) OnInterstitialClosed();
        LoadInterstitial();
    };
    Interstitial::OnAdRevenuePaidEvent += &OnAdRevenuePaidEvent;
}

void ApplovinMaxManager::JoinBannerEvents() {
    if (_bannerEventsInitialized) return;
    _bannerEventsInitialized = true;
    Banner::OnAdLoadedEvent += [](const std::string&, const AdInfo*) {
        _isBannerLoad = true;
        engine::Log::Info("<color=green>ApplovinMax Banner Load Successfuly!</color>");
    };
    // No retry is posted for a banner, unlike the other two formats. The flag keeps ShowBanner
    // from doing anything until a loaded event sets it again.
    Banner::OnAdLoadFailedEvent += [](const std::string&, const AdErrorInfo&) {
        _isBannerLoad = false;
        engine::Log::Info("<color=red>ApplovinMax Banner Load Failed!</color>");
    };
    Banner::OnAdRevenuePaidEvent += &OnAdRevenuePaidEvent;
}

// ---------------------------------------------------------------- loads and retries

void ApplovinMaxManager::LoadRewardedAd() {
    // The check lets start, hide, retry and show attempts all call this without asking for a
    // second ad while one is ready.
    if (!Sdk().IsRewardedAdReady(_rewardedAdUnitID)) Sdk().LoadRewardedAd(_rewardedAdUnitID);
}

void ApplovinMaxManager::LoadInterstitial() {
    if (!Sdk().IsInterstitialReady(_interstitialAdUnitID)) Sdk().LoadInterstitial(_interstitialAdUnitID);
}

float ApplovinMaxManager::RetryDelaySeconds(int attempt) {
    // The clamp bounds the wait at both ends: attempt 3 gives 2^3 = 8 s, attempt 9 is cut to 6 and
    // gives 64 s, and attempt 0 would give 1 s.
    return std::pow(2.0f, float(std::clamp(attempt, 0, 6)));
}

// The wait is kept on the main thread's real clock: the load itself must come from the main
// thread, where the service runs.
void ApplovinMaxManager::RetryAfter(float seconds, void (*load)()) {
    // A job that posts a copy of itself until its time has come. Each copy carries the same due
    // time, so the wait does not grow with the number of passes.
    struct Retry {
        double due;
        void (*load)();
        unsigned run;
        void operator()() const {
            // ResetState raises _run, so a retry posted earlier ends here, neither loading nor
            // posting itself again.
            if (run != _run) return;
            // The small tolerance counts a clock that is short of the due time by mere rounding as
            // having reached it.
            if (double(engine::Time::unscaledTime()) + 1e-6 < due) {
                engine::MainThreadQueue::Post(*this);
                return;
            }
            load();
        }
    };
    // With the clock at 100 s and a wait of 4 s, due is 104: a pass at 103.9 posts again, and the
    // first pass at 104 or later loads.
    engine::MainThreadQueue::Post(Retry{double(engine::Time::unscaledTime()) + seconds, load, _run});
}

// ---------------------------------------------------------------- showing

bool ApplovinMaxManager::IsReady(ShowAdSourceType sourceType) {
    if (sourceType == ShowAdSourceType::Interstitial) return Sdk().IsInterstitialReady(_interstitialAdUnitID);
    return Sdk().IsRewardedAdReady(_rewardedAdUnitID);
}

void ApplovinMaxManager::ShowRewarded(ShowAdSourceType, AdsManager::ShowAdCallback showAdCallback, Action adShown) {
    if (!Sdk().IsRewardedAdReady(_rewardedAdUnitID)) {
        LoadRewardedAd();
        return;
    }
    Sdk().ShowRewardedAd(_rewardedAdUnitID);
    OnRewardedShown = std::move(adShown);
    // Both outcome hooks hold the same callback. They must be used as a pair: whichever event
    // comes first empties the other hook, or the caller would hear two results for one ad.
    OnBeingRewarded = [showAdCallback] {
        if (showAdCallback) showAdCallback(AdsManager::ShowAdsResult::Completed);
    };
    OnRewardedClosedEarly = [showAdCallback] {
        if (showAdCallback) showAdCallback(AdsManager::ShowAdsResult::Aborted);
    };
}

void ApplovinMaxManager::OnRewardedAdReceivedReward(const AdReward& reward) {
    engine::Log::Info(engine::Format("Rewarded user: {0} {1}", reward.Amount, reward.Label));
    // Emptied before the reward action runs, so the hide event that follows finds nothing to
    // report. Reward then hide gives Completed alone; hide without a reward gives Aborted.
    OnRewardedClosedEarly = nullptr;
    RunOnce(OnBeingRewarded);
}

// A hidden ad that has not paid was closed before its end.
void ApplovinMaxManager::OnRewardedHidden() {
    OnBeingRewarded = nullptr;
    RunOnce(OnRewardedClosedEarly);
    // Comes after the caller has its result, so that the next ad is requested once this one is
    // settled.
    LoadRewardedAd();
}

void ApplovinMaxManager::ShowInterstitial(ShowAdSourceType, Action interstitialShown, Action interstitialClosed) {
    // Unlike ShowRewarded, this does not ask for a load when no ad is ready; it returns with the
    // hooks of the previous ad unchanged.
    if (!Sdk().IsInterstitialReady(_interstitialAdUnitID)) return;
    OnInterstitialShown = std::move(interstitialShown);
    Sdk().ShowInterstitial(_interstitialAdUnitID);
    OnInterstitialClosed = std::move(interstitialClosed);
}

void ApplovinMaxManager::ShowBanner(ShowAdSourceType) {
    if (_isBannerLoad) Sdk().ShowBanner(_bannerAdUnitId);
}

void ApplovinMaxManager::HideBanner(ShowAdSourceType) { Sdk().HideBanner(_bannerAdUnitId); }

// The listed placements report their own name. Every other value, Interstitial included, shares
// the default text, so a new placement needs a case here to be told apart.
std::string ApplovinMaxManager::FindAdPlacementID(ShowAdSourceType sourceType) {
    switch (sourceType) {
        case ShowAdSourceType::DoubleCoin:
        case ShowAdSourceType::CookieGame:
        case ShowAdSourceType::WatchVideoMenu:
        case ShowAdSourceType::Health:
        case ShowAdSourceType::BoostToContinue:
        case ShowAdSourceType::RandomBoost:
        case ShowAdSourceType::MysteryBox:
        case ShowAdSourceType::RefreshMission: return ToString(sourceType);
        default: return "DefaultRewardedVideo";
    }
}

// ---------------------------------------------------------------- revenue

void ApplovinMaxManager::OnAdRevenuePaidEvent(const std::string&, const AdInfo* adInfo) {
    if (!adInfo) {
        engine::Log::Error("ApplovinMaxManager.OnAdRevenuePaidEvent: adInfo is null");
        return;
    }
    engine::Log::Info("ApplovinMaxManager.OnAdRevenuePaidEvent: " + DecimalText(adInfo->Revenue));
    // Negative revenue is raised to zero for the numeric value only. A revenue of -1 is sent as
    // value 0, while the "revenue" text still reads -1.
    SendAnalyticsEvents(adInfo, float(std::max(adInfo->Revenue, 0.0)));
}

void ApplovinMaxManager::SendAnalyticsEvents(const AdInfo* adInfo, float value) {
    if (!adInfo) {
        engine::Log::Error("ApplovinMaxManager.SendAnalyticsEvents: adInfo is null");
        return;
    }
    // A standard exception from building or sending the event is logged here and does not travel
    // back into the service's event call.
    try {
        AnalyticsBroadcaster::StringParams texts{{"revenue", DecimalText(adInfo->Revenue)},
                                                 {"revenue_precision", OrNA(adInfo->RevenuePrecision)},
                                                 {"dsp_name", OrNA(adInfo->DspName)},
                                                 {"mediation_id", "max"}};
        // Both session keys carry the same id. Without a session the keys are still sent, with
        // placeholders, so the set of parameters stays the same.
        if (SessionController* session = SessionController::Instance.Get()) {
            texts["session_id"] = session->SessionId();
            texts["session_uuid"] = session->SessionId();
            texts["session_uptime"] = std::to_string(session->SessionUptime());
        } else {
            texts["session_id"] = "N/A";
            texts["session_uuid"] = "N/A";
            texts["session_uptime"] = "0";
        }
        // OrNA replaces values that are absent; this pass also replaces those that are present but
        // empty.
        for (auto& [name, text] : texts)
            if (text.empty()) text = "N/A";
        std::string countryCode = "N/A";
        // Has its own guard so that a failed country lookup costs just the country: the event
        // still goes out with "N/A".
        try {
            if (std::optional<std::string> code = Sdk().CountryCode(); code && !code->empty()) countryCode = *code;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("ApplovinMaxManager.SendAnalyticsEvents: Failed to get country code: ") +
                                 e.what());
        }
        AnalyticsBroadcaster::LogAdRevenueEvent("Applovin", OrNA(adInfo->NetworkName), OrNA(adInfo->AdUnitIdentifier),
                                                OrNA(adInfo->AdFormat), OrNA(adInfo->Placement),
                                                OrNA(adInfo->NetworkPlacement), countryCode, value, {}, texts);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ApplovinMaxManager.SendAnalyticsEvents: ") + e.what());
    }
}

// ---------------------------------------------------------------- a new run

void ApplovinMaxManager::ResetState() {
    OnInterstitialShown = OnInterstitialClosed = OnRewardedShown = OnBeingRewarded = OnRewardedClosedEarly = nullptr;
    _rewardedRetryAttempt = _interstitialRetryAttempt = 0;
    _bannerBackgroudColor = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    _isBannerLoad = false;
    // The join flags must be cleared together with the handlers below. Flags left set would keep
    // the next run from joining, and handlers left in place would be joined twice.
    _rewardedEventsInitialized = _bannerEventsInitialized = _interstitialEventsInitialized = false;
    _sdkInitializedJoined = false;
    _bannerSwitch = _interstitialSwitch = false;
    ++_run;
    AdMediationEvents::Clear();
}
