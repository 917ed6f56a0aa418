/*
 * Builds progress reports from the running kitchen's data and hands them to the scene's
 * achievement manager. UpgradeReport and LevelReport only compute, while the matching Update
 * methods also deliver the result through UpdateAchivements, which advances the goals and saves.
 * Without a running controller and its data there is no report, and nothing is advanced or saved.
 */
#include "rewards/AchievementUpdateHelper.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/EnumNames.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "rewards/AchievementManager.h"

namespace {

// The returned pointer does not own the data, which the controller holds, so use it at once and do
// not store it.
const DataManager* RunningData() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    if (!controller || !controller->dataManager) {
        engine::Log::Error("AchievementUpdateHelper: A GamePlayController is required to perform update");
        return nullptr;
    }
    return controller->dataManager.get();
}

bool IsInteriorKey(const DataManager& data, const std::string& key) {
    // Without an interior list no key counts as interior, so all upgrades go to the kitchen sum.
    if (!data.interiorInfoList) return false;
    const auto& rows = data.interiorInfoList->InteriorInfos;
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row && ToString(row->ItemType) == key; });
}

// Integer division toward zero; a divisor of 0 gives 0.
int Divide(int value, int divisor) { return divisor == 0 ? 0 : value / divisor; }

}  // namespace

void AchievementUpdateHelper::UpdateAchivements(const Progress& upgradeDictionary) {
    AchievementManager* manager = engine::FindObjectOfType<AchievementManager>();
    if (!manager) {
        engine::Log::Error("AchievementUpdateHelper: AchievementUpdateHelper did NOT find an achievement manager");
        return;
    }
    manager->UpdateAchievements(upgradeDictionary);
    // Saving comes second, so that the progress just reported is included.
    manager->SaveAchievements();
}

void AchievementUpdateHelper::UpdateUpgradeStars() {
    if (std::optional<Progress> report = UpgradeReport()) UpdateAchivements(*report);
}

void AchievementUpdateHelper::UpdateLevelAchievements() {
    if (std::optional<Progress> report = LevelReport()) UpdateAchivements(*report);
}

std::optional<AchievementUpdateHelper::Progress> AchievementUpdateHelper::UpgradeReport() {
    const DataManager* data = RunningData();
    if (!data) return std::nullopt;
    Progress report;
    int interiorSum = 0;
    int kitchenSum = 0;
    if (data->upgradeInfo && data->upgradeInfo->UpgradeValues) {
        // Goes over the same values twice, interiors first and then the rest, so each key lands in
        // one of the two sums.
        for (const bool interiors : {true, false}) {
            for (const auto& [key, level] : *data->upgradeInfo->UpgradeValues) {
                if (IsInteriorKey(*data, key) != interiors) continue;
                // Counts the steps above level 1: level 1 reports 0 and level 4 reports 3.
                report["upgrade_" + key] = level - 1;
                (interiors ? interiorSum : kitchenSum) += level - 1;
            }
        }
    }
    const int slots = data->slotInfoList ? static_cast<int>(data->slotInfoList->SlotInfos.size()) : 0;
    const int items = data->itemInfoList ? static_cast<int>(data->itemInfoList->ItemInfos.size()) : 0;
    const int interiors = data->interiorInfoList ? static_cast<int>(data->interiorInfoList->InteriorInfos.size()) : 0;
    // Reaches 1 when the entries average three steps each. With 4 slots and 6 items, a sum of 30
    // gives 30 / 10 = 3 and 3 / 3 = 1, while 29 gives 2 and then 0. With no slots or items it is
    // 0.
    report["upgrade_all"] = Divide(Divide(kitchenSum, slots + items), 3);
    report["upgrade_all_interiors"] = Divide(Divide(interiorSum, interiors), 3);
    return report;
}

// Stars of 3, 1, 0 and 3 report two levels under "3star" and three under "completedlevels".
// Without unlock data both are reported as 0.
std::optional<AchievementUpdateHelper::Progress> AchievementUpdateHelper::LevelReport() {
    const DataManager* data = RunningData();
    if (!data) return std::nullopt;
    int threeStars = 0;
    int completed = 0;
    if (data->levelUnlockInfo) {
        for (int stars : data->levelUnlockInfo->LevelStars) {
            if (stars == 3) ++threeStars;
            if (stars > 0) ++completed;
        }
    }
    return Progress{{"3star", threeStars}, {"completedlevels", completed}};
}
