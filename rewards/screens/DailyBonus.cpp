/*
 * Works out, shows and pays the reward of one day tile. SetBonusDetails stores the day and its
 * amounts and refreshes the labels; ClaimBonus later pays those stored amounts, so the details
 * must be set first. Days count from 0 in the code and from 1 on screen.
 */
#include "rewards/screens/DailyBonus.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "menus/GamePriceText.h"
#include "menus/LockHolder.h"
#include "presentation/OpacitySetter.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "rewards/RewardWallet.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(DailyBonus);

// Day 0 pays 500, day 3 pays 1250, and day 4 reaches 1500 by the formula, the same amount the
// fixed branch gives from day 5 on.
int DailyBonus::CoinsOfDay(int day) { return day < 5 ? 500 + 250 * day : 1500; }

// Days 0 to 3 pay none, days 4 to 7 pay 2, and day 8 onward pays 4.
int DailyBonus::DiamondsOfDay(int day) {
    if (day <= 3) return 0;
    return day <= 7 ? 2 : 4;
}

void DailyBonus::Awake() {
    priceInfos.clear();
    // The order found here matters: SetVisuals writes coins to label 0 and diamonds to label 1.
    for (GamePriceText* label : GetComponentsInChildren<GamePriceText>(true)) priceInfos.emplace_back(label);
    lockHolder = GetComponentInChildren<LockHolder>(true);
}

void DailyBonus::SetBonusDetails(int day) {
    dayId = day;
    dayRewardInCoins = CoinsOfDay(day);
    dayRewardInDiamonds = DiamondsOfDay(day);
    SetVisuals();
}

void DailyBonus::SetVisuals() {
    if (engine::GameObject* number = gameObject().Find("DayNumberContainer/DayNumber"))
        if (auto* text = number->GetComponent<engine::Text>())
            text->text = engine::LocalizationManager::GetTranslation("Day") + " " + std::to_string(dayId + 1);
    ShowAmount(0, dayRewardInCoins);
    ShowAmount(1, dayRewardInDiamonds);
}

// The label's parent is shown only for an amount above 0.
void DailyBonus::ShowAmount(size_t label, int amount) {
    GamePriceText* price = label < priceInfos.size() ? priceInfos[label].Get() : nullptr;
    if (!price) return;
    // The parent is switched both ways, so a tile reused for a paying day shows its label again.
    if (engine::Transform* parent = price->transform().parent()) parent->gameObject().SetActive(amount > 0);
    if (amount <= 0) return;
    if (auto* text = price->GetComponent<engine::Text>()) text->text = std::to_string(amount);
}

// Saves the claim date and the next index before paying. For dayId 3 it saves index 4, pays 1250
// coins and 0 diamonds, and logs the item as Day_04.
void DailyBonus::ClaimBonus() {
    SaveManager::SetDailyBonusDate(engine::DateTime::Now().ToBinary());
    SaveManager::SetBonusIndex(dayId + 1);
    GeneralAchievementUpdateHelper::UpdateDailyBonusStreak();
    RewardWallet::AddAndSaveMoney(MoneyType::Coin, dayRewardInCoins);
    RewardWallet::AddAndSaveMoney(MoneyType::Diamond, dayRewardInDiamonds);
    GeneralAchievementUpdateHelper::UpdateDailyBonusEarning(dayRewardInCoins);
    const std::string item = engine::Format("Day_{0:D2}", dayId + 1);
    AnalyticsBroadcaster::LogEarnVirtualCurrency("Daily_Bonus", item, "Coin", static_cast<float>(dayRewardInCoins));
    AnalyticsBroadcaster::LogEarnVirtualCurrency("Daily_Bonus", item, "Diamond",
                                                 static_cast<float>(dayRewardInDiamonds));
    DimOpacity(0.5f);
    SetAsCompleted();
}

void DailyBonus::DimOpacity(float opacity) { OpacitySetter::SetOpacity(&transform(), opacity); }

// Like Unlock and Lock, this does nothing on a tile that has no LockHolder.
void DailyBonus::SetAsCompleted() {
    if (LockHolder* lock = lockHolder.Get()) lock->SetCompletedTheItem();
}

void DailyBonus::Unlock() {
    if (LockHolder* lock = lockHolder.Get()) lock->UnlockTheItem();
}

void DailyBonus::Lock() {
    if (LockHolder* lock = lockHolder.Get()) lock->LockTheItem();
}
