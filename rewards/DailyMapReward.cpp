/*
 * Shows a map's daily coins as either a claim button or a countdown, and pays them out. SetReward
 * supplies map and amount and calls UpdateUI, which reads the map's saved claim date and picks
 * what to show. The button leads to ClaimReward, which checks the date again, pays, saves the new
 * date and refreshes the panel. The saved date decides, so prevDate is re-read before each
 * decision.
 */
#include "rewards/DailyMapReward.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "presentation/CountDownTimer.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "rewards/RewardWallet.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(DailyMapReward);

using engine::DateTime;

void DailyMapReward::Configure(const engine::FieldReader& fields) {
    if (fields.Has("rewardText")) rewardText = fields.ReadComponent<engine::Text>("rewardText");
    if (fields.Has("claimButton")) claimButton = fields.ReadComponent<engine::Button>("claimButton");
    if (fields.Has("countDownTimer")) countDownTimer = fields.ReadComponent<CountDownTimer>("countDownTimer");
}

void DailyMapReward::Awake() {
    if (engine::Button* claim = claimButton.Get()) {
        claim->gameObject().SetActive(false);
        // The listener holds a reference it can test, so a press after this component is gone does
        // nothing.
        engine::Ref<DailyMapReward> self(this);
        claim->onClick.AddListener([self] {
            if (DailyMapReward* reward = self.Get()) reward->ClaimReward();
        });
    }
    if (CountDownTimer* timer = countDownTimer.Get()) timer->gameObject().SetActive(false);
}

void DailyMapReward::SetReward(const std::string& forMap, int reward) {
    rewardValue = reward;
    if (rewardText) rewardText->text = std::to_string(reward);
    // The map must be set before UpdateUI, which looks up the claim date by it.
    mapID = forMap;
    UpdateUI();
}

void DailyMapReward::UpdateUI() {
    prevDate = DateTime::FromBinary(SaveManager::GetMapRewardDate(mapID));
    // A claim on Monday at 14:30 makes the next one due on Tuesday at 00:00, not 24 hours later.
    const bool due = rewardValue > 0 && DateTime::Now() >= NextClaimDate();
    if (engine::Button* claim = claimButton.Get()) claim->gameObject().SetActive(due);
    CountDownTimer* timer = countDownTimer.Get();
    if (!timer) return;
    if (rewardValue <= 0 || due) {
        timer->gameObject().SetActive(false);
        return;
    }
    // The end date has to be in place before the countdown starts. A timer that is already active
    // gets no new start from activation, so it is restarted by hand.
    timer->SetEndDate(NextClaimDate());
    if (timer->gameObject().activeSelf()) timer->StartTimer();
    else timer->gameObject().SetActive(true);  // its start runs the countdown
}

// Pays only while due, so a second press or a clock set back cannot pay a day twice.
void DailyMapReward::ClaimReward() {
    prevDate = DateTime::FromBinary(SaveManager::GetMapRewardDate(mapID));
    if (rewardValue <= 0 || DateTime::Now() < NextClaimDate()) {
        engine::Log::Warning("DailyMapReward: the reward of " + mapID + " is not due");
        UpdateUI();
        return;
    }
    const int amount = rewardValue;
    RewardWallet::AddAndSaveMoney(MoneyType::Coin, amount);
    // Saved before the closing UpdateUI, which reads this date back and so switches from the
    // button to the countdown.
    SaveManager::SetMapRewardDate(mapID, DateTime::Now().ToBinary());
    GeneralAchievementUpdateHelper::UpdateEarnedCoin(amount);
    GeneralAchievementUpdateHelper::UpdateMapReward(amount);
    // Drops the three-letter prefix: "Map05" gives "05" and is logged as "Map_05". A text of three
    // characters or fewer is used whole.
    const std::string number = mapID.size() > 3 ? mapID.substr(3) : mapID;
    AnalyticsBroadcaster::LogEarnVirtualCurrency("Daily_Map_Reward", "Map_" + number, "Coin", static_cast<float>(amount));
    engine::Log::Info("DailyMapReward: Claim the reward = " + std::to_string(amount));
    UpdateUI();
}
