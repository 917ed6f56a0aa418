#pragma once
// The working ad provider of the ad manager, over the ad-mediation service: it starts the
// service, keeps one rewarded ad and (when switched on) one interstitial loaded, loads them
// again after every use and retries a failed load after 2^min(6, n) seconds (n failures in a
// row), shows them while handing the service's displayed, reward and hidden events to the ad
// manager's hooks, places the banner at the bottom centre and reports every ad's revenue to
// the analytics hub. Class-level; main thread only.
// One shown rewarded ad ends in exactly one of: its reward (the callback hears Completed once,
// however often the service repeats the reward) or its hiding before the reward (Aborted).
#include <string>

#include "engine/core/Color.h"
#include "services/AdMediationEvents.h"
#include "services/AdsManager.h"

class ApplovinMaxManager {
public:
    using ShowAdSourceType = AdsManager::ShowAdSourceType;
    using Action = AdsManager::Action;

    // The hooks of the ad being shown.
    inline static Action OnInterstitialShown;
    inline static Action OnInterstitialClosed;
    inline static Action OnRewardedShown;
    inline static Action OnBeingRewarded;
    inline static Action OnRewardedClosedEarly;

    // The mediation account (deployment settings, set by the installer of the service).
    inline static std::string _sdkKey;
    inline static std::string _userID;
    inline static std::string _rewardedAdUnitID;
    inline static std::string _interstitialAdUnitID;
    inline static std::string _bannerAdUnitId;

    inline static int _rewardedRetryAttempt = 0;
    inline static int _interstitialRetryAttempt = 0;
    inline static engine::Color _bannerBackgroudColor{0.0f, 0.0f, 0.0f, 1.0f};
    inline static bool _isBannerLoad = false;
    inline static bool _rewardedEventsInitialized = false;
    inline static bool _bannerEventsInitialized = false;
    inline static bool _interstitialEventsInitialized = false;

    static void Initialize(bool isBannerActive, bool isInterstitialActive);
    static void InitializeSecondCall(bool isBannerActive, bool isInterstitialActive);
    // Interstitial: the interstitial unit; any other placement: the rewarded unit.
    static bool IsReady(ShowAdSourceType sourceType);
    // Without a ready ad: asks for a load and reports nothing.
    static void ShowRewarded(ShowAdSourceType sourceType, AdsManager::ShowAdCallback showAdCallback, Action adShown);
    static void ShowInterstitial(ShowAdSourceType sourceType, Action interstitialShown, Action interstitialClosed);
    static void ShowBanner(ShowAdSourceType sourceType);
    static void HideBanner(ShowAdSourceType sourceType);
    static void LoadRewardedAd();
    static void LoadInterstitial();
    static std::string FindAdPlacementID(ShowAdSourceType sourceType);

    static void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo* adInfo);
    static void SendAnalyticsEvents(const AdInfo* adInfo, float value);

    // The wait before the load after the n-th failure in a row: 2, 4, 8, 16, 32, then 64 s.
    static float RetryDelaySeconds(int attempt);
    // Not started, nothing loaded, no hooks, no handlers joined (a new run; tests).
    static void ResetState();

private:
    static void InitializeRewardedAds();
    static void InitializeInterstitialAds();
    static void InitializeBannerAds();
    static void RetryAfter(float seconds, void (*load)());
    static void JoinRewardedEvents();
    static void JoinInterstitialEvents();
    static void JoinBannerEvents();
    static void OnRewardedHidden();
    static void OnRewardedAdReceivedReward(const AdReward& reward);

    inline static bool _sdkInitializedJoined = false;
    inline static bool _bannerSwitch = false;
    inline static bool _interstitialSwitch = false;
    inline static unsigned _run = 0;  // retries of an earlier run are dropped
};
