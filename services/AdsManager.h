#pragma once
// The one entry point for ads: rewarded videos, interstitials and the bottom banner. Callers
// name a placement; the manager applies the game's gates (tester switch, purchaser flag,
// chance, spacing and time cap of interstitials), counts shows and completions in the saved
// state, sends the ad analytics and hands the request to the active provider. The working
// provider is the ad-mediation provider (ApplovinMaxManager). As a component (in the first
// scene, kept across loads) it starts the default provider and lets the "general" section's ad
// settings start the providers they name.
//   if (AdsManager::IsReady(source)) AdsManager::ShowRewardedAd(source, [](ShowAdsResult r) { ... });
// A rewarded ad that the player closes before its end reports Aborted; Completed pays.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/util/DateTime.h"

class AdsManager : public engine::Component {
public:
    enum class AdsProvider : int32_t {
        EngineMakerAds = 0,
        Fyber = 1,
        GoogleAds = 2,
        IronSource = 3,
        ApplovinMax = 4,
        Vungle = 5,
    };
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
    // Aborted: a rewarded ad closed before its end.
    enum class ShowAdsResult : int32_t { Completed = 0, NotAvailable = 1, Aborted = 2 };
    using ShowAdCallback = std::function<void(ShowAdsResult finishState)>;
    using Action = std::function<void()>;

    // The saved counts.
    static constexpr const char* RewardedShowCallCount = "RewardedShowCallCount";
    static constexpr const char* RewardedShowCompletedCount = "RewardedShowCompletedCount";
    static constexpr const char* InterstitialShowCallCount = "InterstitialShowCallCount";
    static constexpr const char* InterstitialShowCompletedCount = "InterstitialShowCompletedCount";

    static bool IsReady(ShowAdSourceType sourceType);
    // The callback may be none; without a ready ad it hears NotAvailable at once.
    static void ShowRewardedAd(ShowAdSourceType sourceType, ShowAdCallback CustomShowResult);
    // The three actions may be none. chanceRatio is used clamped to 0..1.
    static void ShowInterstitialAd(ShowAdSourceType sourceType, float chanceRatio, int timeCap, int levelCountToShow,
                                   Action readyToShow, Action adShown, Action adClosed);
    static void ShowBannerAd(ShowAdSourceType sourceType, bool isBannerActive);
    static void HideBannerAd(ShowAdSourceType sourceType, bool isBannerActive);
    // Preloads an interstitial (placement Interstitial) or a rewarded ad (any other).
    static void LoadAds(ShowAdSourceType sourceType);
    // The weight has no effect.
    static void InitializeAdsProvider(AdsProvider newAdsProvider, float weight, bool isBannerActive,
                                      bool isInterstitialActive);
    static void ChangeActiveAdsProvider(AdsProvider newAdsProvider);

    static AdsProvider ActiveProvider() { return adsProvider; }
    static const std::vector<AdsProvider>& ActiveAdsProviders() { return activeAdsProviders; }
    // The end of the last ad (local time).
    static engine::DateTime LastShownAdDate() { return lastShownAdDate; }
    static void SetLastShownAdDate(engine::DateTime date) { lastShownAdDate = date; }
    // True while a tester panel is enabled with its ads switched off.
    static bool AdsSwitchedOff();
    // The provider named exactly as declared, or by its number; false for anything else.
    static bool TryParseProvider(std::string_view name, AdsProvider& provider);
    // The start of a run: ApplovinMax active, none started, no ad shown yet (tests).
    static void ResetState();

    void Start() override;
    void OnDestroy() override;

private:
    void OnRemoteConfigInitialized(const std::string& configKey);
    static bool IsPurchaser();

    inline static AdsProvider adsProvider = AdsProvider::ApplovinMax;
    inline static std::vector<AdsProvider> activeAdsProviders;
    inline static engine::DateTime lastShownAdDate;
};

template <>
struct EnumNames<AdsManager::AdsProvider> {
    using T = AdsManager::AdsProvider;
    static constexpr std::array<std::pair<T, std::string_view>, 6> entries{{
        {T::EngineMakerAds, "EngineMakerAds"},
        {T::Fyber, "Fyber"},
        {T::GoogleAds, "GoogleAds"},
        {T::IronSource, "IronSource"},
        {T::ApplovinMax, "ApplovinMax"},
        {T::Vungle, "Vungle"},
    }};
};

template <>
struct EnumNames<AdsManager::ShowAdSourceType> {
    using T = AdsManager::ShowAdSourceType;
    static constexpr std::array<std::pair<T, std::string_view>, 17> entries{{
        {T::DoubleCoin, "DoubleCoin"},
        {T::CookieGame, "CookieGame"},
        {T::WatchVideoMenu, "WatchVideoMenu"},
        {T::StarterPlacement, "StarterPlacement"},
        {T::MiniGame, "MiniGame"},
        {T::LoadingBanner, "LoadingBanner"},
        {T::Interstitial, "Interstitial"},
        {T::Banner, "Banner"},
        {T::Rewarded, "Rewarded"},
        {T::Health, "Health"},
        {T::BoostToContinue, "BoostToContinue"},
        {T::RandomBoost, "RandomBoost"},
        {T::MysteryBox, "MysteryBox"},
        {T::RefreshMission, "RefreshMission"},
        {T::FortuneWheel, "FortuneWheel"},
        {T::ChangeRoomDecoration, "ChangeRoomDecoration"},
        {T::InGameItem, "InGameItem"},
    }};
};
