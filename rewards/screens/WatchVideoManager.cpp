/*
 * Runs the ladder from two saved values, the index of the current step and the date from which it
 * can be claimed. Start loads them, sets up the buttons locked and lets SetButtonActivations open
 * one or run the countdown. A click goes to WatchVideoAndGiveReward, whose ad callback pays
 * through OnAdsCompleted, which moves and saves both values. The buttons are refreshed after the
 * ad and when the countdown ends.
 */
#include "rewards/screens/WatchVideoManager.h"

#include <algorithm>

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/host/NetworkReachability.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/TimeSpan.h"
#include "menus/MenuSystem.h"
#include "presentation/CountDownTimer.h"
#include "rewards/RewardWallet.h"
#include "rewards/screens/WatchVideoButton.h"
#include "rewards/screens/WatchVideoMainButton.h"
#include "services/AdsManager.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(WatchVideoManager);

using engine::DateTime;
using Ads = AdsManager;

void WatchVideoManager::Configure(const engine::FieldReader& fields) { fields.Read("waitInterval", waitInterval); }

void WatchVideoManager::Awake() {
    // A button's position in this list is its step index, which selects the reward and is saved
    // and logged, so the order of the search result matters.
    buttons.clear();
    for (WatchVideoButton* button : GetComponentsInChildren<WatchVideoButton>(true)) buttons.emplace_back(button);
}

void WatchVideoManager::Start() {
    // Climbs to the topmost object, because the menu entry is looked up in the whole hierarchy and
    // not just below the ladder.
    engine::GameObject* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    watchVideoMainButton = root->GetComponentInChildren<WatchVideoMainButton>(true);
    countDownTimer = GetComponentInChildren<CountDownTimer>(true);
    activationDate = DateTime::FromBinary(SaveManager::GetWatchVideoDate());
    currentIndex = SaveManager::GetWatchVideoIndex();
    rewardList = {Reward(MoneyType::Coin, 750), Reward(MoneyType::Coin, 1000), Reward(MoneyType::Diamond, 1)};
    // CreateButtons needs the reward list and the index set above. It also locks the steps, so
    // SetButtonActivations has to follow it or the open step would be locked again.
    CreateButtons();
    SetButtonActivations();
    if (CountDownTimer* timer = countDownTimer.Get()) {
        // The handler holds a Ref and checks it, so a countdown that ends after the ladder is gone
        // does nothing.
        engine::Ref<WatchVideoManager> self(this);
        timer->onCountDownFinish = [self] {
            if (WatchVideoManager* ladder = self.Get()) ladder->SetButtonActivations();
        };
    }
}

WatchVideoButton* WatchVideoManager::Button(int index) const {
    return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[index].Get() : nullptr;
}

void WatchVideoManager::CreateButtons() {
    engine::Ref<WatchVideoManager> self(this);
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        WatchVideoButton* step = Button(i);
        if (!step || rewardList.empty()) continue;
        // Extra buttons repeat the last reward: with three rewards, a fourth button (i = 3) takes
        // entry 2, the diamond.
        const Reward reward = rewardList[std::min<size_t>(i, rewardList.size() - 1)];
        const bool coins = reward.type == MoneyType::Coin;
        if (step->diamondField) step->diamondField->SetActive(!coins);
        if (step->coinField) step->coinField->SetActive(coins);
        if (engine::Text* amount = (coins ? step->coinText : step->diamondText).Get()) amount->text = std::to_string(reward.amount);
        if (engine::Button* button = step->watchButton.Get()) {
            // Old listeners go first, so running this again does not make one click start several
            // videos.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self, reward, i] {
                if (WatchVideoManager* ladder = self.Get()) ladder->WatchVideoAndGiveReward(reward.type, reward.amount, i);
            });
        }
        // Steps below the current index carry the check mark: with currentIndex 2, steps 0 and 1
        // are marked.
        step->SetButtonActive(false, i < currentIndex);
    }
}

void WatchVideoManager::SetButtonActivations() {
    const DateTime now = DateTime::Now();
    // The ladder returns to its first step for an index outside the reward list or once a full day
    // has passed since the opening. A step opened at 10:00 is still kept at 09:59 the next day and
    // lost at 10:00.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(rewardList.size()) || now >= activationDate.AddDays(1))
        currentIndex = 0;
    CountDownTimer* timer = countDownTimer.Get();
    if (now >= activationDate) {
        if (WatchVideoButton* step = Button(currentIndex)) step->SetButtonActive(true, false);
        if (timer) timer->gameObject().SetActive(false);
        return;
    }
    if (!timer) return;
    timer->SetEndDate(activationDate);
    // Activating a timer object that is already active would not start it again, so a running one
    // is restarted directly with the new end date.
    if (timer->gameObject().activeSelf()) timer->StartTimer();
    else timer->gameObject().SetActive(true);  // its start runs the countdown
}

// ---------------------------------------------------------------------------------------------
// A step's video

void WatchVideoManager::WatchVideoAndGiveReward(MoneyType moneyType, int value, int buttonIndex) {
    if (Ads::IsReady(Ads::ShowAdSourceType::WatchVideoMenu)) {
        // Locks the step before the ad begins, so it cannot be clicked a second time meanwhile. If
        // the video is not completed, the refresh at the end of the callback opens the current
        // step again and removes the mark.
        if (WatchVideoButton* step = Button(buttonIndex)) step->SetButtonActive(false, true);
        engine::Ref<WatchVideoManager> self(this);
        Ads::ShowRewardedAd(Ads::ShowAdSourceType::WatchVideoMenu, [self, moneyType, value, buttonIndex](Ads::ShowAdsResult result) {
            WatchVideoManager* ladder = self.Get();
            if (!ladder) return;
            if (result == Ads::ShowAdsResult::Completed) {
                AnalyticsBroadcaster::LogCustomEvent("Watch_Video", "Direct_Reward", 1.0f);
                AnalyticsBroadcaster::LogEarnVirtualCurrency("Watch_Video", engine::Format("Button_{0:D2}", buttonIndex),
                                                             ToString(moneyType), static_cast<float>(value));
                ladder->OnAdsCompleted(moneyType, value, buttonIndex);
            } else {
                engine::Log::Info("WatchVideoManager: Failed to take Watch Video Reward");
            }
            ladder->SetButtonActivations();
        });
        return;
    }
    // Being offline and having no ad loaded are told apart, for the logged reason as well as for
    // the pop-up.
    const bool online = engine::NetworkReachability::Current().IsReachable();
    OnAdsFailAnalytics(online ? "IsNotReady" : "NoInternet");
    if (MenuSystem* menus = engine::FindObjectOfType<MenuSystem>()) menus->ShowPopUp(online ? "NoAdsPopup" : "NoInternetPopup");
    SetButtonActivations();
}

void WatchVideoManager::OnAdsCompleted(MoneyType moneyType, int value, int buttonIndex) {
    RewardWallet::AddAndSaveMoney(moneyType, value);
    // With three buttons, claiming step 0 or 1 moves on to step 1 or 2 and waits waitInterval
    // minutes, while claiming step 2 wraps to step 0 and waits a day.
    if (buttonIndex + 1 < static_cast<int>(buttons.size())) {
        currentIndex = buttonIndex + 1;
        activationDate = DateTime::Now().AddMinutes(waitInterval);
    } else {
        currentIndex = 0;
        activationDate = DateTime::Now().AddDays(1);
    }
    // Date and index belong together, since Start reads both to restore the ladder.
    SaveManager::SetWatchVideoDate(activationDate.ToBinary());
    SaveManager::SetWatchVideoIndex(currentIndex);
    // The menu entry reads the saved date by itself only when it wakes, so it has to be told about
    // the new one.
    if (WatchVideoMainButton* entry = watchVideoMainButton.Get()) entry->SetNotification(activationDate);
}

void WatchVideoManager::OnAdsFailAnalytics(const std::string& reason) {
    AnalyticsBroadcaster::LogCustomError(
        AnalyticsBroadcaster::ErrorSeverity::Info,
        engine::Format("Video ad fails to Load! Method Call From: {0} Reason: {1}", "WatchVideo", reason));
}
