/*
 * Decides at menu start whether a daily bonus is due, then shows the tiles and claims today's. The
 * saved claim date and bonus index drive it: the due check may reset both, ActivateAvailableBonus
 * spreads the index over the tiles, and the claim on tile 1 moves both on. The check therefore has
 * to run before the tiles are set, and the tiles before the claim.
 */
#include "rewards/screens/DailyBonusManager.h"

#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/TimeSpan.h"
#include "menus/MenuSystem.h"
#include "rewards/screens/DailyBonus.h"
#include "rewards/screens/DailyBonusContainer.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

REGISTER_COMPONENT(DailyBonusManager);

using engine::DateTime;

void DailyBonusManager::Awake() {
    dailyBonusses.clear();
    if (auto* container = GetComponentInChildren<DailyBonusContainer>(true))
        for (DailyBonus* tile : container->GetComponentsInChildren<DailyBonus>(true)) dailyBonusses.emplace_back(tile);
}

void DailyBonusManager::Start() {
    const CommonVariables* run = CommonVariables::Instance.Get();
    // The first open of the game gives no bonus; without a CommonVariables instance the check goes
    // ahead.
    if (run && run->IsFirstOpen) return;
    if (CheckBonusSuitability(DateTime::Now())) StartCoroutine(InitializeBonusses());
}

// ---------------------------------------------------------------------------------------------
// Due check

bool DailyBonusManager::CheckBonusSuitability(const DateTime& currentTime) {
    prevTime = DateTime::FromBinary(SaveManager::GetDailyBonusDate());
    if (TesterRuleIsOn()) return CheckTesterWindow(currentTime);
    // Only calendar dates count: after a claim at 23:50, the bonus is due again at 00:05.
    const DateTime nextDay = prevTime.Date().AddDays(1);
    const DateTime today = currentTime.Date();
    if (today == nextDay) return true;
    if (today > nextDay) {
        // Dating the last claim to yesterday keeps the bonus due if the check runs again before
        // the claim. With a last claim on the 3rd and today the 6th, the saved date becomes the
        // 5th.
        SaveManager::SetDailyBonusDate(currentTime.AddDays(-1).ToBinary());
        SaveManager::SetBonusIndex(0);
        return true;
    }
    return false;
}

bool DailyBonusManager::TesterRuleIsOn() const {
    return Cheater::IsActive && Cheater::Instance && Cheater::Instance->CheaterOptions.EnableDailyBonusCheat;
}

// Due when m <= e <= 2m minutes have passed since the last claim; later restarts the ladder.
bool DailyBonusManager::CheckTesterWindow(const DateTime& currentTime) {
    // Instance is used without a test because TesterRuleIsOn has already checked it.
    const int minutes = Cheater::Instance->CheaterOptions.EarnDailyBonusInMinutes;
    const double elapsed = (currentTime - prevTime).TotalMinutes();
    // With 10 minutes set, 10 to 20 minutes is due and keeps the index. After 25 minutes the index
    // returns to 0 and the saved date moves to 10 minutes ago, so the bonus stays due.
    if (elapsed > 2.0 * minutes) {
        SaveManager::SetDailyBonusDate(currentTime.AddMinutes(-minutes).ToBinary());
        SaveManager::SetBonusIndex(0);
        return true;
    }
    return elapsed >= minutes;
}

// ---------------------------------------------------------------------------------------------
// Claim

engine::Routine DailyBonusManager::InitializeBonusses() {
    engine::Ref<DailyBonusManager> self(this);
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    ActivateAvailableBonus(SaveManager::GetBonusIndex());
    co_await engine::WaitForSeconds(1.0f);
    if (!self) co_return;
    // ClaimBonus pays what ActivateAvailableBonus stored in the tile. If the menu closes during
    // the wait, nothing has been claimed and the bonus is still due.
    if (DailyBonus* today = Tile(1)) today->ClaimBonus();
    generalConfig = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
    // The config is read after the claim, so a missing one cannot hold back the payment.
    if (!generalConfig) {
        co_await engine::NextFrame{};
        co_return;
    }
    if (generalConfig->Enabled && generalConfig->DailyBonusPushEnabled) ScheduleDailyBonusNotification(DateTime::Now());
}

void DailyBonusManager::ActivateAvailableBonus(int index) {
    if (auto* menus = GetComponent<MenuSystem>()) menus->ShowPopUp("DailyBonusMenu");
    // At index 0 there is no earlier day, and tile 0 would get day -1, so it is hidden.
    if (DailyBonus* yesterday = Tile(0)) yesterday->gameObject().SetActive(index > 0);
    for (size_t k = 0; k < dailyBonusses.size(); ++k) {
        DailyBonus* tile = Tile(k);
        if (!tile) continue;
        // Index 3 gives the tiles days 2, 3, 4 and so on, which puts the day to claim on tile 1.
        tile->SetBonusDetails(index + static_cast<int>(k) - 1);
        if (k == 1) {
            tile->DimOpacity(1.0f);
            tile->Unlock();
        } else {
            tile->DimOpacity(0.5f);
            if (k == 0) tile->SetAsCompleted();
            else tile->Lock();
        }
    }
}

// Gives null for a missing tile, so a menu with fewer tiles still works.
DailyBonus* DailyBonusManager::Tile(size_t index) const {
    return index < dailyBonusses.size() ? dailyBonusses[index].Get() : nullptr;
}
