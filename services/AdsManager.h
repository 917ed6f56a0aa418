#pragma once
// The one entry point for ads. Until the ad manager is built, only the placements, results, the
// interstitial request and the rewarded-video calls exist; a request goes to its handler when
// one is set.
#include <cstdint>
#include <functional>

class AdsManager {
public:
    enum class ShowAdSourceType : int32_t {
        DoubleCoin = 0,
        CookieGame = 1,
        WatchVideoMenu = 2,
        StarterPlacement = 3,
        MiniGame = 4,
        LoadingBanner = 5,
        Interstitial = 6,
        Banner = 7,
        Rewarded = 8,
        Health = 9,
        BoostToContinue = 10,
        RandomBoost = 11,
        MysteryBox = 12,
        RefreshMission = 13,
        FortuneWheel = 14,
        ChangeRoomDecoration = 15,
        InGameItem = 16,
    };
    enum class ShowAdsResult : int32_t { Completed = 0, NotAvailable = 1, Aborted = 2 };
    using ShowAdCallback = std::function<void(ShowAdsResult finishState)>;
    using Action = std::function<void()>;

    using InterstitialRequestHandler = std::function<void(ShowAdSourceType sourceType, float chanceRatio, int timeCap,
                                                          int levelCountToShow, const Action& readyToShow,
                                                          const Action& adShown, const Action& adClosed)>;
    inline static InterstitialRequestHandler interstitialRequestHandler;

    // A banner release goes to bannerHideHandler when one is set.
    using BannerHideHandler = std::function<void(ShowAdSourceType sourceType, bool isBannerActive)>;
    inline static BannerHideHandler bannerHideHandler;
    static void HideBannerAd(ShowAdSourceType sourceType, bool isBannerActive) {
        if (bannerHideHandler) bannerHideHandler(sourceType, isBannerActive);
    }

    // Rewarded videos. Until the ad service answers through these handlers, no video is ready and
    // a request ends as NotAvailable.
    using ReadyHandler = std::function<bool(ShowAdSourceType sourceType)>;
    using RewardedAdHandler = std::function<void(ShowAdSourceType sourceType, const ShowAdCallback& callback)>;
    inline static ReadyHandler readyHandler;
    inline static RewardedAdHandler rewardedAdHandler;
    static bool IsReady(ShowAdSourceType sourceType) { return readyHandler && readyHandler(sourceType); }
    static void ShowRewardedAd(ShowAdSourceType sourceType, const ShowAdCallback& callback) {
        if (rewardedAdHandler) rewardedAdHandler(sourceType, callback);
        else if (callback) callback(ShowAdsResult::NotAvailable);
    }

    // The actions may be none.
    static void ShowInterstitialAd(ShowAdSourceType sourceType, float chanceRatio, int timeCap, int levelCountToShow,
                                   const Action& readyToShow, const Action& adShown, const Action& adClosed) {
        if (interstitialRequestHandler)
            interstitialRequestHandler(sourceType, chanceRatio, timeCap, levelCountToShow, readyToShow, adShown,
                                       adClosed);
    }
};
