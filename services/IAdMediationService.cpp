/*
 * Supplies the mediation service used while no other is installed, and the static access to the
 * current one. The default takes every call and does nothing, so callers need no null check.
 */
#include "services/IAdMediationService.h"

#include "services/ServiceSlot.h"

namespace {

// No mediation: it never starts and no ad ever loads, so nothing is ever reported.
class NoAdMediation : public IAdMediationService {
public:
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    // Raises no event, so code that waits for the start before loading ads simply never goes on.
    void InitializeSdk() override {}
    void LoadRewardedAd(const std::string&) override {}
    // Always false, as for interstitials, so a caller that asks before showing never reaches the
    // show call.
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string&) override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void CreateBanner(const std::string&, BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    std::optional<std::string> CountryCode() const override { return std::nullopt; }
};

using Slot = ServiceSlot<IAdMediationService, NoAdMediation>;

}  // namespace

// Callers get a reference and no share in the service's ownership.
IAdMediationService& IAdMediationService::Current() { return Slot::Current(); }
void IAdMediationService::Set(std::shared_ptr<IAdMediationService> service) { Slot::Set(std::move(service)); }
