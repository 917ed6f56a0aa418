#pragma once
// The ad layer of a test: the game's own ad manager and provider over a scripted ad-mediation
// service. Starting, loads and banner creation answer at once (loads as the test lined them up,
// success when none are); a shown ad is displayed, rewarded and hidden when the test says so,
// or on the next frame by itself when told how it ends. Every call is recorded.
//   auto ads = ScriptedAds::Start();                 // provider started, a rewarded ad ready
//   ads->rewardedEnding = ScriptedAdMediation::Ending::Watched;
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MainThreadQueue.h"
#include "services/AdMediationEvents.h"
#include "services/AdsManager.h"
#include "services/ApplovinMaxManager.h"
#include "services/IAdMediationService.h"

class ScriptedAdMediation : public IAdMediationService {
public:
    enum class Ending { Waits, Watched, ClosedEarly };
    static constexpr const char* kRewarded = "test-rewarded";
    static constexpr const char* kInterstitial = "test-interstitial";
    static constexpr const char* kBanner = "test-banner";

    // What the next loads answer, oldest first (true: loaded); once empty, loads succeed.
    std::deque<bool> rewardedLoads;
    std::deque<bool> interstitialLoads;
    std::deque<bool> bannerLoads;
    Ending rewardedEnding = Ending::Waits;
    Ending interstitialEnding = Ending::Waits;
    std::optional<std::string> countryCode;
    bool countryCodeFails = false;

    std::vector<std::string> calls;  // "LoadRewardedAd test-rewarded", ...
    bool rewardedReady = false;
    bool interstitialReady = false;
    bool bannerShown = false;
    bool showing = false;  // a full-screen ad is on the screen
    engine::Color bannerColor;

    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    void SetSdkKey(const std::string& key) override { calls.push_back("SetSdkKey " + key); }
    void SetUserId(const std::string& id) override { calls.push_back("SetUserId " + id); }
    void InitializeSdk() override {
        calls.push_back("InitializeSdk");
        AdMediationEvents::OnSdkInitializedEvent.Invoke();
    }

    void LoadRewardedAd(const std::string& unit) override {
        calls.push_back("LoadRewardedAd " + unit);
        if (Next(rewardedLoads)) {
            rewardedReady = true;
            AdMediationEvents::Rewarded::OnAdLoadedEvent.Invoke(unit, &info);
        } else {
            AdMediationEvents::Rewarded::OnAdLoadFailedEvent.Invoke(unit, AdErrorInfo{204, "no fill"});
        }
    }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& unit) override {
        calls.push_back("ShowRewardedAd " + unit);
        rewardedReady = false;
        showing = true;
        if (rewardedEnding == Ending::Waits) return;
        const bool watched = rewardedEnding == Ending::Watched;
        engine::MainThreadQueue::Post([this, watched] {
            DisplayRewarded();
            if (watched) Reward();
            HideRewarded();
        });
    }

    void LoadInterstitial(const std::string& unit) override {
        calls.push_back("LoadInterstitial " + unit);
        if (Next(interstitialLoads)) {
            interstitialReady = true;
            AdMediationEvents::Interstitial::OnAdLoadedEvent.Invoke(unit, &info);
        } else {
            AdMediationEvents::Interstitial::OnAdLoadFailedEvent.Invoke(unit, AdErrorInfo{204, "no fill"});
        }
    }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& unit) override {
        calls.push_back("ShowInterstitial " + unit);
        interstitialReady = false;
        showing = true;
        if (interstitialEnding == Ending::Waits) return;
        engine::MainThreadQueue::Post([this] {
            DisplayInterstitial();
            HideInterstitial();
        });
    }

    void CreateBanner(const std::string& unit, BannerPosition) override {
        calls.push_back("CreateBanner " + unit);
        bannerShown = false;
        if (Next(bannerLoads)) AdMediationEvents::Banner::OnAdLoadedEvent.Invoke(unit, &info);
        else AdMediationEvents::Banner::OnAdLoadFailedEvent.Invoke(unit, AdErrorInfo{204, "no fill"});
    }
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color) override {
        calls.push_back("SetBannerBackgroundColor " + unit);
        bannerColor = color;
    }
    void ShowBanner(const std::string& unit) override {
        calls.push_back("ShowBanner " + unit);
        bannerShown = true;
    }
    void HideBanner(const std::string& unit) override {
        calls.push_back("HideBanner " + unit);
        bannerShown = false;
    }
    std::optional<std::string> CountryCode() const override {
        if (countryCodeFails) throw std::runtime_error("the configuration is not there yet");
        return countryCode;
    }

    // What the service reports, when the test says.
    void DisplayRewarded() { AdMediationEvents::Rewarded::OnAdDisplayedEvent.Invoke(kRewarded, &info); }
    void Reward() { AdMediationEvents::Rewarded::OnAdReceivedRewardEvent.Invoke(kRewarded, AdReward{"Coin", 1}, &info); }
    void HideRewarded() {
        showing = false;
        AdMediationEvents::Rewarded::OnAdHiddenEvent.Invoke(kRewarded, &info);
    }
    void FailRewardedDisplay() {
        showing = false;
        AdMediationEvents::Rewarded::OnAdDisplayFailedEvent.Invoke(kRewarded, AdErrorInfo{-1, "failed"}, &info);
    }
    void DisplayInterstitial() { AdMediationEvents::Interstitial::OnAdDisplayedEvent.Invoke(kInterstitial, &info); }
    void HideInterstitial() {
        showing = false;
        AdMediationEvents::Interstitial::OnAdHiddenEvent.Invoke(kInterstitial, &info);
    }

    AdInfo info;

private:
    static bool Next(std::deque<bool>& answers) {
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class ScriptedAds {
public:
    // The ad layer as at the start of a run, with no service: nothing is ever ready.
    static void Reset() {
        AdsManager::ResetState();
        ApplovinMaxManager::ResetState();
        IAdMediationService::Set(nullptr);
        ApplovinMaxManager::_sdkKey = "test-sdk-key";
        ApplovinMaxManager::_userID.clear();
        ApplovinMaxManager::_rewardedAdUnitID = ScriptedAdMediation::kRewarded;
        ApplovinMaxManager::_interstitialAdUnitID = ScriptedAdMediation::kInterstitial;
        ApplovinMaxManager::_bannerAdUnitId = ScriptedAdMediation::kBanner;
    }
    // A fresh layer over a scripted service, not started.
    static std::shared_ptr<ScriptedAdMediation> Install() {
        Reset();
        auto service = std::make_shared<ScriptedAdMediation>();
        IAdMediationService::Set(service);
        return service;
    }
    // Installed and started as the manager's start and a "general" section with interstitials and
    // the banner switched on would: the provider is ApplovinMax and a rewarded ad is ready.
    static std::shared_ptr<ScriptedAdMediation> Start() {
        std::shared_ptr<ScriptedAdMediation> service = Install();
        StartProvider();
        return service;
    }
    // The provider started over the installed service, interstitials and the banner switched on.
    static void StartProvider() {
        AdsManager::InitializeAdsProvider(AdsManager::AdsProvider::ApplovinMax, 1.0f, false, false);
        AdsManager::InitializeAdsProvider(AdsManager::AdsProvider::ApplovinMax, 1.0f, true, true);
    }
};
