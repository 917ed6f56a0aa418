/*
 * Runs the spin buttons of the wheel screen and the waiting time between video spins. A click
 * checks that the wheel can draw, takes the price or shows an ad, locks the buttons and starts the
 * wheel's Spin coroutine. The wheel's OnStopRotation event leads back here: its handlers unlock
 * the paid buttons and let RefreshVideoButton decide about the video one. That decision rests on
 * the saved time of the last video spin, and while it is too recent a countdown runs and then asks
 * again.
 */
#include "rewards/screens/FortuneWheelMenu.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/TimeSpan.h"
#include "menus/MenuSystem.h"
#include "presentation/OpacitySetter.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "rewards/MissionUpdateHelper.h"
#include "rewards/RewardWallet.h"
#include "rewards/screens/FortuneWheelRotater.h"
#include "rewards/screens/RotateButton.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(FortuneWheelMenu);

using engine::DateTime;
using Ads = AdsManager;

void FortuneWheelMenu::Configure(const engine::FieldReader& fields) {
    MenuScreen::Configure(fields);
    fields.Read("delayInMinutes", delayInMinutes);
    if (fields.Has("remaningTimeText")) remaningTimeText = fields.ReadComponent<engine::Text>("remaningTimeText");
    if (fields.Has("watchVideoButton")) watchVideoButton = fields.ReadComponent<engine::Button>("watchVideoButton");
    if (fields.Has("rotater")) rotater = fields.ReadComponent<FortuneWheelRotater>("rotater");
}

void FortuneWheelMenu::Awake() {
    MenuScreen::Awake();
    rotateButtons.clear();
    for (RotateButton* paid : GetComponentsInChildren<RotateButton>(true)) rotateButtons.emplace_back(paid);
    FortuneWheelRotater* wheel = rotater.Get();
    engine::Ref<FortuneWheelMenu> self(this);
    if (wheel) {
        // Handlers left from before are dropped, so that each stop runs this menu's handlers once.
        wheel->OnStopRotation.Clear();
        wheel->OnStopRotation += [self] {
            if (FortuneWheelMenu* menu = self.Get()) menu->RefreshVideoButton();
        };
    }
    for (const auto& paid : rotateButtons) {
        RotateButton* spin = paid.Get();
        auto* button = spin->GetComponent<engine::Button>();
        if (spin->costText) spin->costText->text = std::to_string(spin->coinCost);
        engine::Ref<engine::Button> ref(button);
        if (wheel)
            wheel->OnStopRotation += [ref] {
                if (engine::Button* b = ref.Get()) SetButtonInteractable(b, true);
            };
        if (!button) continue;
        // Cost and multiplier are copied here, so a later change to the RotateButton does not
        // alter what a click charges.
        const int cost = spin->coinCost;
        const int multiplier = spin->multiplier;
        button->onClick.AddListener([self, cost, multiplier] {
            if (FortuneWheelMenu* menu = self.Get()) menu->SpinForCoin(cost, multiplier);
        });
    }
    if (engine::Button* video = watchVideoButton.Get())
        video->onClick.AddListener([self] {
            if (FortuneWheelMenu* menu = self.Get()) menu->SpinForVideo();
        });
}

// Nothing has turned yet, but raising the stop event brings the buttons into their resting state
// through the same handlers as after a spin.
void FortuneWheelMenu::OnEnable() {
    if (FortuneWheelRotater* wheel = rotater.Get()) wheel->OnStopRotation.Invoke();
}

// ---------------------------------------------------------------------------------------------
// Spins

void FortuneWheelMenu::SpinForCoin(int rotationCost, int multiplier) {
    FortuneWheelRotater* wheel = rotater.Get();
    // CanSpin looks at the same reference, so wheel is not null after it. It comes before the
    // payment, so a wheel that cannot draw costs nothing.
    if (!CanSpin()) return;
    if (SaveManager::GetCoinCount() < rotationCost) {
        ShowPopUp("NoCoinsPopupMenu");
        return;
    }
    AnalyticsBroadcaster::LogSpendVirtualCurrency("Fortune_Wheel", std::to_string(rotationCost) + "_Pricing", "Coin",
                                                  static_cast<float>(rotationCost));
    RewardWallet::DecreaseAndSaveMoney(MoneyType::Coin, rotationCost);
    GeneralAchievementUpdateHelper::UpdateFortuneWheel();
    MissionUpdateHelper::UpdateFortuneWheel();
    // The price also lowers the wheel's balance, which skews the weights only when they are
    // rebuilt after this spin. A cost of 1000 followed by a win of 500 coins moves the balance by
    // -500. Spin saves it at its end.
    wheel->coinValue -= static_cast<float>(rotationCost);
    wheel->StartCoroutine(wheel->Spin(multiplier));
    SetAllButtonsInteractable(false);
}

void FortuneWheelMenu::SpinForVideo() {
    if (!CanSpin()) return;
    // The lock comes before the ad is requested, so no second spin can be started while the video
    // is showing.
    SetAllButtonsInteractable(false);
    if (Ads::IsReady(Ads::ShowAdSourceType::MiniGame)) {
        engine::Ref<FortuneWheelMenu> self(this);
        // The result may arrive after the menu is gone, so the callback holds a Ref and does
        // nothing if it is empty.
        Ads::ShowRewardedAd(Ads::ShowAdSourceType::FortuneWheel, [self](Ads::ShowAdsResult result) {
            if (FortuneWheelMenu* menu = self.Get()) menu->OnVideoClosed(result);
        });
        return;
    }
    OnAdsFailAnalytics("NoInternet");
    ShowPopUp("NoInternetPopup");
    if (FortuneWheelRotater* wheel = rotater.Get()) wheel->OnStopRotation.Invoke();
    SetAllButtonsInteractable(true);
}

// An early close gives the buttons back without the pop-up of a missing video.
void FortuneWheelMenu::OnVideoClosed(Ads::ShowAdsResult result) {
    if (result == Ads::ShowAdsResult::Completed) {
        // The buttons stay locked on this path; the stop event of the spin unlocks them.
        OnAdsResult();
        return;
    }
    if (result != Ads::ShowAdsResult::Aborted) ShowPopUp("NoAdsPopup");
    if (FortuneWheelRotater* wheel = rotater.Get()) wheel->OnStopRotation.Invoke();
    SetAllButtonsInteractable(true);
}

void FortuneWheelMenu::OnAdsResult() {
    FortuneWheelRotater* wheel = rotater.Get();
    if (!wheel) return;
    AnalyticsBroadcaster::LogCustomEvent("Watch_Video", "Fortune_Wheel", 1.0f);
    // A video spin counts as 500 in the balance although no coins leave the wallet, so a prize of
    // 500 coins leaves the balance where it was.
    wheel->coinValue -= 500.0f;
    wheel->StartCoroutine(wheel->Spin(1));
    GeneralAchievementUpdateHelper::UpdateFortuneWheel();
    MissionUpdateHelper::UpdateFortuneWheel();
    // The waiting time starts with the spin, not with its end. When the wheel stops about 4 s
    // later, RefreshVideoButton reads this time and, with a delay of 45 minutes, starts the
    // countdown near 00:44:56.
    SaveManager::SetLastFortuneWheelTime(DateTime::Now());
}

// A wheel without any slice of weight takes no coins and no video.
bool FortuneWheelMenu::CanSpin() const {
    const FortuneWheelRotater* wheel = rotater.Get();
    // The total is 0 until the wheel's Start has worked out the weights, so a click before that is
    // refused as well.
    if (wheel && wheel->totalProbability > 0.0f) return true;
    engine::Log::Warning("FortuneWheelMenu: the wheel has no slice to draw");
    return false;
}

void FortuneWheelMenu::OnAdsFailAnalytics(const std::string& reason) {
    AnalyticsBroadcaster::LogCustomError(
        AnalyticsBroadcaster::ErrorSeverity::Info,
        engine::Format("Video ad fails to Load! Method Call From: {0} Reason: {1}", "FortuneWheel", reason));
}

void FortuneWheelMenu::ShowPopUp(const std::string& name) {
    if (MenuSystem* menus = engine::FindObjectOfType<MenuSystem>()) menus->ShowPopUp(name);
}

// ---------------------------------------------------------------------------------------------
// Video gate

// Open only when strictly more than delayInMinutes have passed; a clock set back before the
// last video spin waits the longer.
void FortuneWheelMenu::RefreshVideoButton() {
    const double elapsedSeconds = (DateTime::Now() - DateTime::FromBinary(SaveManager::GetLastFortuneWheelTime())).TotalSeconds();
    // With a delay of 45, exactly 2700 s is still too early: the countdown gets 0 s and looks
    // again a frame later. A last spin 600 s in the future gives -600 elapsed and a wait of 3300
    // s.
    if (elapsedSeconds / 60.0 > delayInMinutes) {
        if (countdown) StopCoroutine(countdown);
        countdown = engine::Coroutine();
        if (remaningTimeText) remaningTimeText->gameObject().SetActive(false);
        SetButtonInteractable(watchVideoButton.Get(), true);
        return;
    }
    if (remaningTimeText) remaningTimeText->gameObject().SetActive(true);
    SetButtonInteractable(watchVideoButton.Get(), false);
    StartCountdown(delayInMinutes * 60.0 - elapsedSeconds);
}

// One countdown at a time: a new one replaces the running one.
void FortuneWheelMenu::StartCountdown(double remaningSeconds) {
    if (countdown) StopCoroutine(countdown);
    countdown = StartCoroutine(Countdown(remaningSeconds));
}

engine::Routine FortuneWheelMenu::Countdown(double remaningSeconds) {
    engine::Ref<FortuneWheelMenu> self(this);
    double remaining = remaningSeconds;
    while (remaining > 0.0) {
        const engine::TimeSpan left = engine::TimeSpan::FromSeconds(remaining);
        // Total hours are used so that a wait of a day or more does not wrap: 90000 s reads
        // 25:00:00, and 3725 s reads 01:02:05.
        if (remaningTimeText)
            remaningTimeText->text = engine::Format("{0:D2}:{1:D2}:{2:D2}", static_cast<int>(left.TotalHours()),
                                                    left.Minutes(), left.Seconds());
        // The display counts its own seconds and may drift from the clock; RefreshVideoButton
        // measures the real time again at the end.
        remaining -= 1.0;
        co_await engine::WaitForSeconds(1.0f);
        if (!self) co_return;
    }
    // The gate is looked at again a frame later, so a clock that has not moved on waits here
    // rather than starting countdown after countdown within one frame.
    co_await engine::NextFrame{};
    if (!self) co_return;
    // The handle is cleared first, otherwise RefreshVideoButton would stop the very coroutine that
    // is calling it.
    countdown = engine::Coroutine();
    RefreshVideoButton();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void FortuneWheelMenu::SetAllButtonsInteractable(bool interactable) {
    SetButtonInteractable(watchVideoButton.Get(), interactable);
    for (const auto& paid : rotateButtons)
        if (RotateButton* spin = paid.Get()) SetButtonInteractable(spin->GetComponent<engine::Button>(), interactable);
}

// A null button is accepted, which lets callers pass on an empty reference. The alpha of the
// matching button colour is also applied to the children, so that labels and icons fade with the
// button.
void FortuneWheelMenu::SetButtonInteractable(engine::Button* button, bool interactable) {
    if (!button) return;
    button->SetInteractable(interactable);
    const engine::Color& shade = interactable ? button->colors.normalColor : button->colors.disabledColor;
    OpacitySetter::SetAlphaInChildren(&button->gameObject(), shade.a);
}
