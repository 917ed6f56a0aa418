/*
 * Runs a timed offer to double the coins of the level just played. Enabling the component resets
 * the button and starts the draining bar; either the bar runs out and EndOffer disables the
 * button, or a press stops the drain and asks for a rewarded video. A completed video leads to
 * GiveCoinReward, which saves the coins first and then hands the result screen a counting routine
 * that ends in the stamp. The bar's fill doubles as the clock: fillAtPress remembers it so that an
 * aborted video can resume the drain from there.
 */
#include "services/screens/DoubleCoinButton.h"

#include <cmath>

#include "data/LevelLabel.h"
#include "data/MoneyType.h"
#include "data/SaveManager.h"
#include "engine/host/NetworkReachability.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuSystem.h"
#include "menus/RestartMenu.h"
#include "menus/TopMenuManager.h"
#include "presentation/OpacitySetter.h"
#include "presentation/VelmoraLerpLikePro.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(DoubleCoinButton);

using ShowAdsResult = AdsManager::ShowAdsResult;

void DoubleCoinButton::Configure(const engine::FieldReader& fields) {
    fields.Read("consumeDurationSeconds", consumeDurationSeconds);
    fields.Read("coinAddDurationSeconds", coinAddDurationSeconds);
    fields.Read("coinAddDelaySeconds", coinAddDelaySeconds);
    fields.Read("stampDurationSeconds", stampDurationSeconds);
    if (fields.Has("barFillImage")) barFillImage = fields.ReadComponent<engine::Image>("barFillImage");
    if (fields.Has("times2Text")) times2Text = fields.ReadObject("times2Text");
    if (fields.Has("totalEarnText")) totalEarnText = fields.ReadComponent<engine::Text>("totalEarnText");
    if (fields.Has("restartMenu")) restartMenu = fields.ReadComponent<RestartMenu>("restartMenu");
}

void DoubleCoinButton::Awake() {
    button = GetComponent<engine::Button>();
    engine::Ref<DoubleCoinButton> self(this);
    if (engine::Button* push = button.Get())
        push->onClick.AddListener([self] {
            if (self) self->ClaimReward();
        });
}

// ---------------------------------------------------------------- the offer

void DoubleCoinButton::OnEnable() {
    Reset();
    if (engine::Image* bar = barFillImage.Get()) bar->SetFillAmount(1.0f);
    ConsumeBar();
}

void DoubleCoinButton::OnDisable() {
    if (engine::GameObject* stamp = times2Text.Get()) stamp->SetActive(false);
}

void DoubleCoinButton::Reset() {
    if (engine::GameObject* stamp = times2Text.Get()) stamp->SetActive(false);
    if (engine::Button* push = button.Get()) push->SetInteractable(true);
    OpacitySetter::SetAlphaInChildren(&gameObject(), 1.0f);
}

void DoubleCoinButton::ConsumeBar() {
    engine::Image* bar = barFillImage.Get();
    // Time is proportional to fill, so the drain keeps one speed: with 5 seconds for a full bar, a
    // bar at 0.4 lasts 2 more seconds. Without a bar image the offer still runs for the full time.
    const float from = bar ? bar->fillAmount() : 1.0f;
    engine::Ref<engine::Image> fill(bar);
    engine::Ref<DoubleCoinButton> self(this);
    consumeRoutine = StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        consumeDurationSeconds * from, from, 0.0f,
        [fill](float amount) {
            if (fill) fill->SetFillAmount(amount);
        },
        [self] {
            if (self) self->EndOffer();
        },
        0.0f));
}

void DoubleCoinButton::EndOffer() {
    if (engine::Button* push = button.Get()) push->SetInteractable(false);
    OpacitySetter::SetAlphaInChildren(&gameObject(), ConsumedOpacity);
}

void DoubleCoinButton::ClaimReward() {
    engine::Log::Info("VelmoraGames: Double-Coin has clicked");
    engine::Image* bar = barFillImage.Get();
    // Read before the bar is emptied below, as OnAdsResult needs the remaining fill. Without a bar
    // it is 0, which rules out a resumed offer.
    fillAtPress = bar ? bar->fillAmount() : 0.0f;
    if (engine::Button* push = button.Get()) push->SetInteractable(false);
    if (bar) bar->SetFillAmount(0.0f);
    // A drain left running would overwrite the emptied bar and later call EndOffer.
    if (consumeRoutine) StopCoroutine(consumeRoutine);
    consumeRoutine = engine::Coroutine();
    OpacitySetter::SetAlphaInChildren(&gameObject(), ConsumedOpacity);

    if (AdsManager::IsReady(AdsManager::ShowAdSourceType::DoubleCoin)) {
        engine::Ref<DoubleCoinButton> self(this);
        AdsManager::ShowRewardedAd(AdsManager::ShowAdSourceType::DoubleCoin, [self](ShowAdsResult result) {
            if (self) self->OnAdsResult(result);
        });
        return;
    }
    // With no video ready, the connection only decides which pop-up and which logged reason are
    // used; the offer stays ended in both cases.
    if (engine::NetworkReachability::Current().IsReachable()) {
        ShowPopUp("NoAdsPopup");
        LogVideoAdsFailure("IsNotReady");
    } else {
        LogVideoAdsFailure("NoInternet");
        ShowPopUp("NoInternetPopup");
    }
}

void DoubleCoinButton::ShowPopUp(const std::string& popUp) {
    if (MenuSystem* menus = GetComponentInParent<MenuSystem>()) menus->ShowPopUp(popUp);
    else engine::Log::Error("DoubleCoinButton: There is no menu system to show " + popUp);
}

void DoubleCoinButton::LogVideoAdsFailure(const std::string& reason) {
    AnalyticsBroadcaster::LogCustomError(
        AnalyticsBroadcaster::ErrorSeverity::Info,
        engine::Format("Video ad fails to load! Method Call From: {0} Reason: {1}", "DoubleCoin", reason));
}

// A video closed before its end gives the offer back, with the time its bar had left.
void DoubleCoinButton::OnAdsResult(ShowAdsResult result) {
    if (result == ShowAdsResult::Completed) {
        GiveCoinReward();
        return;
    }
    engine::Log::Info("VelmoraGames: Failed to take Double-Coin");
    // Only an aborted video with fill left resumes the offer. A disabled component is left alone,
    // since OnEnable starts a fresh offer anyway.
    if (result != ShowAdsResult::Aborted || fillAtPress <= 0.0f || !isActiveAndEnabled()) return;
    Reset();
    // The fill is set before ConsumeBar, which takes its start value and its duration from the
    // bar.
    if (engine::Image* bar = barFillImage.Get()) bar->SetFillAmount(fillAtPress);
    ConsumeBar();
}

// ---------------------------------------------------------------- the reward

void DoubleCoinButton::GiveCoinReward() {
    GamePlayController* level = GamePlayController::Instance.Get();
    if (!level) {
        engine::Log::Error("DoubleCoinButton: There is no level to pay the coins of");
        return;
    }
    // Kept in a local so that the payment, the analytics and the later count all use the same
    // amount.
    const int earnings = level->totalEarnings;
    // The coins are added before the count is handed over, so leaving the screen early costs only
    // the animation, not the reward.
    SaveManager::AddCoins(earnings);
    GeneralAchievementUpdateHelper::UpdateEarnedCoin(earnings);
    AnalyticsBroadcaster::LogCustomEvent("Watch_Video", "Double_Coin", 1.0f, {}, {}, 0);
    AnalyticsBroadcaster::LogEarnVirtualCurrency("Double_Coin", LevelLabel(level->mapID, level->lastPlayedLevelID + 1),
                                                 "Coin", float(earnings));
    engine::Log::Info("VelmoraGames: Double-Coin has taken");
    if (RestartMenu* result = restartMenu.Get()) result->AddAction(CountToDouble(earnings));
    else engine::Log::Error("DoubleCoinButton: There is no result screen to count the coins on");
}

// The total counts from the earnings to twice them, in whole numbers (halves to even).
engine::Routine DoubleCoinButton::CountToDouble(int earnings) {
    engine::Ref<engine::Text> total = totalEarnText;
    engine::Ref<DoubleCoinButton> self(this);
    // Earnings of 150 count from 150 to 300 once the delay has passed; an intermediate 224.6
    // appears as 225.
    return VelmoraLerpLikePro::LerpIEnumerator(
        coinAddDurationSeconds, float(earnings), float(2 * earnings),
        [total](float value) {
            if (total) total->text = std::to_string(int(std::nearbyint(value)));
        },
        [self] {
            // The header is refreshed at the end of the count, although the balance was raised
            // before it began. This happens even if the button is gone by then; only the stamp
            // needs it.
            if (TopMenuManager* header = TopMenuManager::Instance()) header->UpdateMoney(MoneyType::Coin);
            if (self) self->Stamp();
        },
        coinAddDelaySeconds);
}

void DoubleCoinButton::Stamp() {
    engine::GameObject* stamp = times2Text.Get();
    if (!stamp || !isActiveAndEnabled()) return;  // the result screen was left meanwhile
    stamp->SetActive(true);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*stamp);
    // The start size is set right away, so the stamp does not appear at the end size of a previous
    // run before the first step.
    rect.sizeDelta = {StampFromSize, StampFromSize};
    engine::Ref<engine::GameObject> shrinking(stamp);
    StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        stampDurationSeconds, StampFromSize, StampToSize,
        [shrinking](float size) {
            if (shrinking) engine::RectTransform::Ensure(*shrinking.Get()).sizeDelta = {size, size};
        },
        0.0f));
}
