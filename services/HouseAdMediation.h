#pragma once
// The desktop's ad-mediation service: house ads of the maker's other games (the "general"
// section's promotions, with their pictures), drawn by the game in a canvas of its own above
// every scene ("Prefabs/Ads/HouseAds", kept across scene loads). A rewarded ad counts 5 s down
// and pays at its end; an interstitial counts 3 s down and then offers its close button; both
// count on the game clock, standing still while the game is paused, and the player may close a
// rewarded ad before its end. The banner is a strip along the bottom of the screen. Loads fill
// from the promotions in turn and fail when no promotion has a picture; every event reaches
// the ad provider on the main thread, a frame after what caused it at the earliest.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "services/AdMediationEvents.h"
#include "services/IAdMediationService.h"

namespace engine {
class GameObject;
}
class HouseAdBanner;
class HouseAdOverlay;

class HouseAdMediation : public IAdMediationService, public std::enable_shared_from_this<HouseAdMediation> {
public:
    static constexpr const char* kTemplate = "Prefabs/Ads/HouseAds";
    static constexpr const char* kRewardedUnit = "house-rewarded";
    static constexpr const char* kInterstitialUnit = "house-interstitial";
    static constexpr const char* kBannerUnit = "house-banner";
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr int kNoFill = 204;

    // One promoted game ready to be shown.
    struct HouseAd {
        std::string promotionID;
        std::string linkUrl;
        engine::Sprite picture;
    };

    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void InitializeSdk() override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    std::optional<std::string> CountryCode() const override { return std::nullopt; }

    // The overlay and banner of the house canvas (made on first use); none when it cannot be.
    HouseAdOverlay* Overlay();
    HouseAdBanner* BannerStrip();

private:
    enum class State { Empty, Loading, Ready, Showing };
    enum class Format { Rewarded, Interstitial, Banner };
    struct Unit {
        Format format = Format::Rewarded;
        State state = State::Empty;
        HouseAd ad;
    };

    Unit& UnitOf(const std::string& adUnitId, Format format);
    const Unit* FindUnit(const std::string& adUnitId) const;
    void Fill(const std::string& adUnitId, size_t tries);
    void Filled(const std::string& adUnitId, const HouseAd& ad);
    void NotFilled(const std::string& adUnitId);
    void Show(const std::string& adUnitId, Format format);
    void ShowBannerAd(const std::string& adUnitId);
    engine::GameObject* Canvas();
    AdInfo InfoOf(const std::string& adUnitId, const Unit& unit) const;

    std::map<std::string, Unit> units;
    size_t nextPromotion = 0;
    engine::Color bannerColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool bannerWanted = false;
    engine::Ref<engine::GameObject> canvas;
};
