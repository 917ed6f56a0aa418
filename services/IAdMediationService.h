#pragma once
// The ad-mediation service the ad provider calls: it starts, loads and shows one rewarded ad,
// one interstitial and one banner per ad unit, and reports what happens through the events of
// AdMediationEvents, on the main thread, later than the call that caused it. On the desktop the
// ads are house ads (HouseAdMediation); until one is installed the service is quiet and no ad
// ever loads.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"

class IAdMediationService {
public:
    enum class BannerPosition { BottomCenter };

    virtual ~IAdMediationService() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Raises OnSdkInitializedEvent once the service has started.
    virtual void InitializeSdk() = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    // Creating a banner again replaces it; a banner shows only once asked to.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // The player's country code from the service's configuration; none when it has none. May
    // throw when the configuration cannot be read.
    virtual std::optional<std::string> CountryCode() const = 0;

    static IAdMediationService& Current();
    // Replaces the service; none restores the quiet default.
    static void Set(std::shared_ptr<IAdMediationService> service);
};
