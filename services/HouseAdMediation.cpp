/*
 * Serves rewarded, interstitial and banner ads from the promotions in the configuration. Each ad
 * unit id has a Unit that goes from Empty to Loading, then to Ready or back to Empty; a
 * full-screen ad passes through Showing before it is Empty again. Fill picks a promotion and asks
 * for its picture, and Filled or NotFilled records the result. Load results, display failures and
 * banner revenue are posted through Later, while the overlay's handlers and the banner's click
 * raise their events directly. The overlay and the strip live in one canvas that all units share.
 */
#include "services/HouseAdMediation.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "services/GeneralConfig.h"
#include "services/HouseAdBanner.h"
#include "services/HouseAdOverlay.h"
#include "services/PromotionPicture.h"
#include "services/RemoteConfigContainer.h"

using Rewarded = AdMediationEvents::Rewarded;
using Interstitial = AdMediationEvents::Interstitial;
using Banner = AdMediationEvents::Banner;

namespace {

// Returns a copy, so a caller can keep working on it if the configuration is replaced; a missing
// section or list gives an empty vector.
std::vector<CrossPromotionData> Promotions() {
    std::shared_ptr<GeneralConfig> general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    if (!general || !general->CrossPromotionDatas) return {};
    return *general->CrossPromotionDatas;
}

// Runs on the main thread at the start of the next frame's update, while the service is there.
template <class F>
void Later(const std::weak_ptr<HouseAdMediation>& service, F work) {
    // Posting lets the calling method finish before listeners run. The weak pointer keeps queued
    // work from prolonging the service's life, and the work is dropped if the service has gone.
    engine::MainThreadQueue::Post([service, work] {
        if (service.lock()) work();
    });
}

}  // namespace

// ---------------------------------------------------------------- the house canvas

engine::GameObject* HouseAdMediation::Canvas() {
    if (canvas) return canvas.Get();
    engine::GameObject* made = engine::Resources::Load<engine::GameObject>(kTemplate);
    // A failed load leaves canvas unset, so the next call tries the template again.
    if (!made) {
        engine::Log::Error(std::string("HouseAdMediation: there is no template ") + kTemplate);
        return nullptr;
    }
    engine::GameObject* instance = engine::Instantiate(made);
    // Without this the canvas would be destroyed with the scene in which it was first needed.
    engine::DontDestroyOnLoad(instance);
    canvas = instance;
    return instance;
}

HouseAdOverlay* HouseAdMediation::Overlay() {
    engine::GameObject* root = Canvas();
    engine::GameObject* go = root ? root->Find("Overlay") : nullptr;
    return go ? go->GetComponent<HouseAdOverlay>() : nullptr;
}

HouseAdBanner* HouseAdMediation::BannerStrip() {
    engine::GameObject* root = Canvas();
    engine::GameObject* go = root ? root->Find("Banner") : nullptr;
    return go ? go->GetComponent<HouseAdBanner>() : nullptr;
}

// ---------------------------------------------------------------- units and loads

HouseAdMediation::Unit& HouseAdMediation::UnitOf(const std::string& adUnitId, Format format) {
    // An unknown id gets a new Empty unit here. The reference stays valid when other units are
    // added, since std::map does not move its elements.
    Unit& unit = units[adUnitId];
    unit.format = format;
    return unit;
}

// Never creates a unit, unlike UnitOf, so const queries about an unknown id leave the map alone.
const HouseAdMediation::Unit* HouseAdMediation::FindUnit(const std::string& adUnitId) const {
    auto it = units.find(adUnitId);
    return it == units.end() ? nullptr : &it->second;
}

void HouseAdMediation::InitializeSdk() {
    Later(weak_from_this(), [] { AdMediationEvents::OnSdkInitializedEvent.Invoke(); });
}

// A load takes the promotions in turn, from the one after the last shown, until one has a
// picture; it fails when none has.
void HouseAdMediation::Fill(const std::string& adUnitId, size_t tries) {
    const std::vector<CrossPromotionData> promotions = Promotions();
    // tries counts the promotions already attempted by this load. With three of them, tries 0, 1
    // and 2 each request a picture and 3 gives up; an empty list fails at once.
    if (tries >= promotions.size()) return NotFilled(adUnitId);
    // The counter is shared by all units and advances even when the picture turns out to be
    // missing. The remainder is taken at each use, so the index stays in range if the list changes
    // length: with three promotions, a counter of 4 picks index 1 and becomes 5.
    const CrossPromotionData promotion = promotions[nextPromotion++ % promotions.size()];
    std::weak_ptr<HouseAdMediation> service = weak_from_this();
    // The callback owns copies of the id and the promotion, because the local list is gone once
    // this method returns.
    PromotionPicture::Load(promotion.imageName, [service, adUnitId, tries, promotion](const engine::Sprite& picture) {
        std::shared_ptr<HouseAdMediation> self = service.lock();
        if (!self) return;
        if (picture) self->Filled(adUnitId, HouseAd{promotion.promotionID, promotion.linkUrl, picture});
        else self->Fill(adUnitId, tries + 1);
    });
}

void HouseAdMediation::Filled(const std::string& adUnitId, const HouseAd& ad) {
    Unit& unit = units[adUnitId];
    unit.state = State::Ready;
    unit.ad = ad;
    // The info and format are copied before posting, so the event describes this ad even if the
    // unit has changed by the time it runs.
    const AdInfo info = InfoOf(adUnitId, unit);
    const Format format = unit.format;
    Later(weak_from_this(), [adUnitId, info, format] {
        if (format == Format::Rewarded) Rewarded::OnAdLoadedEvent.Invoke(adUnitId, &info);
        else if (format == Format::Interstitial) Interstitial::OnAdLoadedEvent.Invoke(adUnitId, &info);
        else Banner::OnAdLoadedEvent.Invoke(adUnitId, &info);
    });
    // Covers a banner that was asked for while still loading; ShowBannerAd does nothing if it is
    // not wanted.
    if (format == Format::Banner) ShowBannerAd(adUnitId);
}

void HouseAdMediation::NotFilled(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    // Empty again, so a later load request for this unit is accepted; nothing here retries by
    // itself.
    unit.state = State::Empty;
    const AdErrorInfo error{kNoFill, "No house ad has a picture"};
    const Format format = unit.format;
    Later(weak_from_this(), [adUnitId, error, format] {
        if (format == Format::Rewarded) Rewarded::OnAdLoadFailedEvent.Invoke(adUnitId, error);
        else if (format == Format::Interstitial) Interstitial::OnAdLoadFailedEvent.Invoke(adUnitId, error);
        else Banner::OnAdLoadFailedEvent.Invoke(adUnitId, error);
    });
}

void HouseAdMediation::LoadRewardedAd(const std::string& adUnitId) {
    Unit& unit = UnitOf(adUnitId, Format::Rewarded);
    // A unit that is loading, ready or showing ignores the request and raises no event, so one
    // load runs at a time and a ready ad is not replaced.
    if (unit.state != State::Empty) return;
    // Must precede Fill, which can reach NotFilled within this very call when there are no
    // promotions; setting it afterwards would leave the unit stuck in Loading.
    unit.state = State::Loading;
    Fill(adUnitId, 0);
}

void HouseAdMediation::LoadInterstitial(const std::string& adUnitId) {
    Unit& unit = UnitOf(adUnitId, Format::Interstitial);
    if (unit.state != State::Empty) return;
    unit.state = State::Loading;
    Fill(adUnitId, 0);
}

bool HouseAdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(adUnitId);
    // The format is compared too, so an id last loaded as an interstitial is not reported as a
    // ready rewarded ad.
    return unit && unit->format == Format::Rewarded && unit->state == State::Ready;
}

bool HouseAdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(adUnitId);
    return unit && unit->format == Format::Interstitial && unit->state == State::Ready;
}

AdInfo HouseAdMediation::InfoOf(const std::string& adUnitId, const Unit& unit) const {
    AdInfo info;
    info.Revenue = 0.0;  // the house pays nothing for its own games
    info.RevenuePrecision = "exact";
    info.NetworkName = "HouseAds";
    info.NetworkPlacement = unit.ad.promotionID;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = unit.format == Format::Rewarded ? "REWARDED" : unit.format == Format::Interstitial ? "INTER" : "BANNER";
    return info;
}

// ---------------------------------------------------------------- full-screen ads

void HouseAdMediation::ShowRewardedAd(const std::string& adUnitId) { Show(adUnitId, Format::Rewarded); }

void HouseAdMediation::ShowInterstitial(const std::string& adUnitId) { Show(adUnitId, Format::Interstitial); }

void HouseAdMediation::Show(const std::string& adUnitId, Format format) {
    // Looked up with find so that showing an unknown id fails without creating a unit.
    auto it = units.find(adUnitId);
    HouseAdOverlay* overlay = Overlay();
    const bool ready = it != units.end() && it->second.format == format && it->second.state == State::Ready;
    // A refusal leaves the unit's state alone: an interstitial that is Ready while a rewarded ad
    // covers the screen stays Ready and can be shown afterwards.
    if (!ready || !overlay || overlay->IsShowing()) {
        const AdErrorInfo error{-1, ready ? "Another ad is on the screen" : "No ad is ready"};
        Later(weak_from_this(), [adUnitId, error, format] {
            if (format == Format::Rewarded) Rewarded::OnAdDisplayFailedEvent.Invoke(adUnitId, error, nullptr);
            else Interstitial::OnAdDisplayFailedEvent.Invoke(adUnitId, error, nullptr);
        });
        return;
    }
    Unit& unit = it->second;
    // While Showing, the unit reports not ready and ignores load requests until the closed handler
    // empties it.
    unit.state = State::Showing;
    // One snapshot serves every event of this showing, from displayed to hidden.
    const AdInfo info = InfoOf(adUnitId, unit);
    const bool rewarded = format == Format::Rewarded;

    HouseAdOverlay::Ad ad;
    ad.kind = rewarded ? HouseAdOverlay::Kind::Rewarded : HouseAdOverlay::Kind::Interstitial;
    ad.seconds = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    ad.promotionID = unit.ad.promotionID;
    ad.linkUrl = unit.ad.linkUrl;
    ad.picture = unit.ad.picture;

    std::weak_ptr<HouseAdMediation> service = weak_from_this();
    HouseAdOverlay::Handlers handlers;
    handlers.displayed = [service, adUnitId, info, rewarded] {
        if (!service.lock()) return;
        if (rewarded) {
            Rewarded::OnAdDisplayedEvent.Invoke(adUnitId, &info);
            Rewarded::OnAdRevenuePaidEvent.Invoke(adUnitId, &info);
        } else {
            Interstitial::OnAdDisplayedEvent.Invoke(adUnitId, &info);
            Interstitial::OnAdRevenuePaidEvent.Invoke(adUnitId, &info);
        }
    };
    handlers.clicked = [service, adUnitId, info, rewarded] {
        if (!service.lock()) return;
        if (rewarded) Rewarded::OnAdClickedEvent.Invoke(adUnitId, &info);
        else Interstitial::OnAdClickedEvent.Invoke(adUnitId, &info);
    };
    handlers.closed = [service, adUnitId, info, rewarded](bool watched) {
        std::shared_ptr<HouseAdMediation> self = service.lock();
        if (!self) return;
        // Emptied before the events, so a listener that loads the next ad from within the hidden
        // event is accepted rather than ignored.
        self->units[adUnitId].state = State::Empty;
        // The reward comes before the hidden event, and a rewarded ad closed early raises just the
        // latter.
        if (rewarded && watched) Rewarded::OnAdReceivedRewardEvent.Invoke(adUnitId, AdReward{"Coin", 1}, &info);
        if (rewarded) Rewarded::OnAdHiddenEvent.Invoke(adUnitId, &info);
        else Interstitial::OnAdHiddenEvent.Invoke(adUnitId, &info);
    };
    overlay->Show(ad, std::move(handlers));
}

// ---------------------------------------------------------------- the banner

void HouseAdMediation::CreateBanner(const std::string& adUnitId, BannerPosition) {
    Unit& unit = UnitOf(adUnitId, Format::Banner);
    if (HouseAdBanner* strip = BannerStrip()) {
        // Hidden first, so an earlier banner does not stay up during the new load and ShowBannerAd
        // treats the next one as newly shown.
        strip->SetShown(false);
        strip->SetBackground(bannerColor);
        std::weak_ptr<HouseAdMediation> service = weak_from_this();
        strip->onClicked = [service, adUnitId] {
            std::shared_ptr<HouseAdMediation> self = service.lock();
            // The unit is looked up at the time of the press, so the click is reported for the
            // promotion it holds then, not the one present at creation.
            const Unit* banner = self ? self->FindUnit(adUnitId) : nullptr;
            if (!banner) return;
            const AdInfo info = self->InfoOf(adUnitId, *banner);
            Banner::OnAdClickedEvent.Invoke(adUnitId, &info);
        };
    }
    // Unlike the full-screen loads, a Ready banner is loaded again, which moves it to the next
    // promotion; only a load in progress is left to finish.
    if (unit.state == State::Loading) return;
    unit.state = State::Loading;
    Fill(adUnitId, 0);
}

void HouseAdMediation::SetBannerBackgroundColor(const std::string&, engine::Color color) {
    // Remembered because CreateBanner applies it to the strip again.
    bannerColor = color;
    if (HouseAdBanner* strip = BannerStrip()) strip->SetBackground(color);
}

void HouseAdMediation::ShowBanner(const std::string& adUnitId) {
    // The wish outlasts this call: if the unit is still loading, nothing shows now and Filled
    // brings the strip up later.
    bannerWanted = true;
    ShowBannerAd(adUnitId);
}

void HouseAdMediation::HideBanner(const std::string&) {
    // Also keeps a load still in progress from showing the strip when it completes.
    bannerWanted = false;
    if (!canvas) return;  // nothing was ever shown
    if (HouseAdBanner* strip = BannerStrip()) strip->SetShown(false);
}

// A banner is on the screen while it is wanted and loaded; each new one pays its revenue.
void HouseAdMediation::ShowBannerAd(const std::string& adUnitId) {
    const Unit* unit = FindUnit(adUnitId);
    // BannerStrip is called last, so the canvas is not created for a banner that is unwanted or
    // not ready.
    HouseAdBanner* strip = bannerWanted && unit && unit->state == State::Ready ? BannerStrip() : nullptr;
    if (!strip) return;
    strip->Fill(unit->ad.promotionID, unit->ad.linkUrl, unit->ad.picture);
    // A visible strip takes the new content but posts no further revenue, so repeated ShowBanner
    // calls do not count twice.
    if (strip->IsShown()) return;
    strip->SetShown(true);
    const AdInfo info = InfoOf(adUnitId, *unit);
    Later(weak_from_this(), [adUnitId, info] { Banner::OnAdRevenuePaidEvent.Invoke(adUnitId, &info); });
}
