/*
 * Decides whether an ad may be shown and passes the request to the active provider, where only
 * ApplovinMax has calls behind it. A request first goes through its gates; the callbacks given to
 * the provider then log, save the counters and stamp lastShownAdDate. The active provider, the
 * list of started ones and that date are shared static state. Rewarded videos and interstitials
 * both stamp the date, so either one delays the next interstitial.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "data/CommonDataManager.h"
#include "data/ProgressInfo.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/events/Handler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "engine/util/Random.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/ApplovinMaxManager.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "services/RemoteConfigIntegrator.h"

REGISTER_COMPONENT(AdsManager);

using AdCondition = AnalyticsBroadcaster::AdCondition;

namespace {

AnalyticsBroadcaster::StringParams Source(const char* name, AdsManager::ShowAdSourceType sourceType) {
    return {{name, ToString(sourceType)}};
}

}  // namespace

// ---------------------------------------------------------------- the component

void AdsManager::Start() {
    // Registers the active provider before any remote settings exist, with banner and interstitial
    // off. When the "general" section arrives, the provider is already known and gets the real
    // switches through InitializeSecondCall.
    InitializeAdsProvider(adsProvider, 0.0f, false, false);
    // A day back, so the time cap does not hold up the first interstitial: about 86400 seconds
    // have passed against a default cap of 60.
    lastShownAdDate = engine::DateTime::Now().AddDays(-1);
    RemoteConfigIntegrator::OnConfigInit += engine::Bind(this, &AdsManager::OnRemoteConfigInitialized);
}

void AdsManager::OnDestroy() {
    // The event is static and outlives this component, so a handler left behind would be called on
    // a destroyed object.
    RemoteConfigIntegrator::OnConfigInit -= engine::Bind(this, &AdsManager::OnRemoteConfigInitialized);
}

void AdsManager::OnRemoteConfigInitialized(const std::string& configKey) {
    if (configKey != "general") return;
    std::shared_ptr<GeneralConfig> config = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    if (!config || !config->AdConfig || !config->AdConfig->adProviderSetup) return;
    const AdConfiguration& ads = *config->AdConfig;
    // A missing interstitial setup or a ratio of 0 or less counts as interstitials switched off.
    const bool isInterstitialActive = ads.interstitialSetup && ads.interstitialSetup->ratio > 0.0f;
    for (const auto& [name, weight] : ads.adProviderSetup->adProviders) {
        AdsProvider provider;
        // A name that matches no provider is skipped and the rest are still started.
        if (TryParseProvider(name, provider))
            InitializeAdsProvider(provider, float(weight), ads.isBannerActive, isInterstitialActive);
    }
}

// ---------------------------------------------------------------- providers

bool AdsManager::TryParseProvider(std::string_view name, AdsProvider& provider) {
    // Accepts a provider's exact name, case included, or its number as text. The output stays
    // untouched when neither fits.
    for (const auto& [value, text] : EnumNames<AdsProvider>::entries)
        if (text == name) {
            provider = value;
            return true;
        }
    int number = -1;
    // Parsing stops at the first character that is not part of the number, so the end is compared
    // too: "1x" yields 1 but is refused. A number too large for an int reports an error.
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (name.empty() || error != std::errc() || end != name.data() + name.size()) return false;
    for (const auto& [value, text] : EnumNames<AdsProvider>::entries)
        if (int(value) == number) {
            provider = value;
            return true;
        }
    return false;
}

void AdsManager::InitializeAdsProvider(AdsProvider newAdsProvider, float, bool isBannerActive,
                                       bool isInterstitialActive) {
    const bool known = std::find(activeAdsProviders.begin(), activeAdsProviders.end(), newAdsProvider) !=
                       activeAdsProviders.end();
    // Each provider is listed once, since a duplicate would get extra turns in the rotation of
    // ShowRewardedAd.
    if (!known) activeAdsProviders.push_back(newAdsProvider);
    if (newAdsProvider != AdsProvider::ApplovinMax) return;  // the other providers start nothing
    if (known) ApplovinMaxManager::InitializeSecondCall(isBannerActive, isInterstitialActive);
    else ApplovinMaxManager::Initialize(isBannerActive, isInterstitialActive);
}

void AdsManager::ChangeActiveAdsProvider(AdsProvider newAdsProvider) {
    if (std::find(activeAdsProviders.begin(), activeAdsProviders.end(), newAdsProvider) != activeAdsProviders.end())
        adsProvider = newAdsProvider;
    else
        engine::Log::Error("Ads Provider is not active");
    engine::Log::Info("Active Ads Provider changed to: " + ToString(adsProvider));
}

// ---------------------------------------------------------------- gates

bool AdsManager::AdsSwitchedOff() {
    Cheater* panel = Cheater::Instance.Get();
    // Ads count as switched off only with an active cheat panel that says so; without a panel they
    // stay on.
    return Cheater::IsActive && panel && !panel->CheaterOptions.EnableAds;
}

bool AdsManager::IsPurchaser() {
    CommonDataManager* common = CommonDataManager::Instance.Get();
    return common && common->commonProgressInfo && common->commonProgressInfo->isPurchaser;
}

bool AdsManager::IsReady(ShowAdSourceType sourceType) {
    // Reports ready although no ad is loaded, so that callers go on to ShowRewardedAd, which then
    // grants the reward at once.
    if (AdsSwitchedOff()) return true;
    switch (adsProvider) {
        case AdsProvider::ApplovinMax: return ApplovinMaxManager::IsReady(sourceType);
        case AdsProvider::GoogleAds: return true;
        default: return false;
    }
}

// ---------------------------------------------------------------- rewarded

void AdsManager::ShowRewardedAd(ShowAdSourceType sourceType, ShowAdCallback CustomShowResult) {
    if (AdsSwitchedOff()) {
        if (CustomShowResult) CustomShowResult(ShowAdsResult::Completed);
        return;
    }
    // Checked again for callers that did not ask IsReady themselves; they get NotAvailable instead
    // of silence.
    if (!IsReady(sourceType)) {
        if (CustomShowResult) CustomShowResult(ShowAdsResult::NotAvailable);
        return;
    }
    // Both counts are read when the ad is requested, and the callbacks store these captured values
    // plus one.
    const int calls = SaveManager::GetInteger(RewardedShowCallCount);
    const int completed = SaveManager::GetInteger(RewardedShowCompletedCount);
    const AnalyticsBroadcaster::StringParams parameters = Source("Ads_Source", sourceType);

    // The caller hears the result first (and pays), then the manager counts it.
    ShowAdCallback combined = [CustomShowResult, completed, parameters](ShowAdsResult result) {
        if (CustomShowResult) CustomShowResult(result);
        if (result == ShowAdsResult::Completed) {
            AnalyticsBroadcaster::LogAdEvent(AdCondition::Rewarded_Completion, {}, parameters);
            SaveManager::SetInteger(RewardedShowCompletedCount, completed + 1);
        }
        // Stamped for every result, so a video that was broken off also holds back the next
        // interstitial.
        lastShownAdDate = engine::DateTime::Now();
    };
    Action displayed = [parameters, calls] {
        AnalyticsBroadcaster::LogAdEvent(AdCondition::Rewarded_Show, {}, parameters);
        // The new count also selects the next provider: with two started and calls at 4, 5 % 2 = 1
        // makes the second one active.
        SaveManager::SetInteger(RewardedShowCallCount, calls + 1);
        // The next provider takes its turn; with none started the active one stays.
        if (!activeAdsProviders.empty())
            adsProvider = activeAdsProviders[size_t(calls + 1) % activeAdsProviders.size()];
    };

    AnalyticsBroadcaster::LogAdEvent(AdCondition::Rewarded_Request, {}, parameters);
    if (adsProvider == AdsProvider::ApplovinMax)
        ApplovinMaxManager::ShowRewarded(sourceType, std::move(combined), std::move(displayed));
}

// ---------------------------------------------------------------- interstitial

void AdsManager::ShowInterstitialAd(ShowAdSourceType sourceType, float chanceRatio, int timeCap, int levelCountToShow,
                                    Action readyToShow, Action adShown, Action adClosed) {
    // Purchasers are spared interstitials and banners, but rewarded videos do not ask for this.
    if (IsPurchaser() || AdsSwitchedOff()) return;
    const float draw = engine::Random::Value();
    // A draw equal to the ratio is refused, so a ratio of 0 stops every call. With 0.25, a draw of
    // 0.2 goes on and 0.6 stops. Calls stopped here do not move the counter below.
    if (!(draw < engine::Mathf::Clamp01(chanceRatio))) return;

    const int calls = SaveManager::GetInteger(InterstitialShowCallCount);
    const int done = SaveManager::GetInteger(InterstitialShowCompletedCount);
    // Spaces the interstitials out. With levelCountToShow 3 and a counter of 0, the call may show
    // and stores 1; the next two calls store 2 and 3 and return; then 3 % 3 = 0 may show again.
    // The test for 0 avoids a division by zero.
    const int m = levelCountToShow == 0 ? calls : calls % levelCountToShow;
    if (m != 0) {
        SaveManager::SetInteger(InterstitialShowCallCount, m + 1);
        return;
    }
    // From here on a refusal leaves the counter alone, so the next call that passes the draw tries
    // again instead of waiting out another round.
    if (!IsReady(sourceType)) return;
    // With a cap of 60, a call 59 seconds after the last ad is refused and one after 60 seconds
    // passes.
    if ((engine::DateTime::Now() - lastShownAdDate).TotalSeconds() < double(timeCap)) return;

    if (readyToShow) readyToShow();
    const AnalyticsBroadcaster::StringParams parameters = Source("SourceType", sourceType);
    Action displayed = [parameters, m, done, adShown] {
        AnalyticsBroadcaster::LogAdEvent(AdCondition::Interstitial_Show, {}, parameters);
        // Saved when the ad appears and not on request, so a request that displays nothing does
        // not use up the turn.
        SaveManager::SetInteger(InterstitialShowCallCount, m + 1);
        SaveManager::SetInteger(InterstitialShowCompletedCount, done + 1);
        if (adShown) adShown();
    };
    Action closed = [parameters, adClosed] {
        // The time cap runs from the closing of the ad, not from its display. It is stamped before
        // adClosed, so an interstitial requested from that callback already meets the new date.
        lastShownAdDate = engine::DateTime::Now();
        AnalyticsBroadcaster::LogAdEvent(AdCondition::Interstitial_Completion, {}, parameters);
        if (adClosed) adClosed();
    };
    AnalyticsBroadcaster::LogAdEvent(AdCondition::Interstitial_Request, {}, parameters);
    if (adsProvider == AdsProvider::ApplovinMax)
        ApplovinMaxManager::ShowInterstitial(sourceType, std::move(displayed), std::move(closed));
}

// ---------------------------------------------------------------- banner and preloads

void AdsManager::ShowBannerAd(ShowAdSourceType sourceType, bool isBannerActive) {
    if (IsPurchaser() || AdsSwitchedOff() || !isBannerActive) return;
    if (adsProvider == AdsProvider::ApplovinMax) ApplovinMaxManager::ShowBanner(sourceType);
}

void AdsManager::HideBannerAd(ShowAdSourceType sourceType, bool isBannerActive) {
    // Purchasers are not turned away here, so a banner shown before the purchase can still be
    // taken down.
    if (AdsSwitchedOff() || !isBannerActive) return;
    if (adsProvider == AdsProvider::ApplovinMax) ApplovinMaxManager::HideBanner(sourceType);
}

void AdsManager::LoadAds(ShowAdSourceType sourceType) {
    if (AdsSwitchedOff() || adsProvider != AdsProvider::ApplovinMax) return;
    // Sources other than Interstitial, whichever they are, load a rewarded ad.
    if (sourceType == ShowAdSourceType::Interstitial) ApplovinMaxManager::LoadInterstitial();
    else ApplovinMaxManager::LoadRewardedAd();
}

void AdsManager::ResetState() {
    adsProvider = AdsProvider::ApplovinMax;
    // With the list empty, the next Start runs the provider's first initialization again and not
    // InitializeSecondCall.
    activeAdsProviders.clear();
    lastShownAdDate = engine::DateTime();
}
