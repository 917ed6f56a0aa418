#pragma once
// Reports totals of the running map to the scene's map achievements and saves them: the saved
// upgrade levels and the stars of the map's levels.
#include <algorithm>
#include <map>
#include <string>

#include "data/DataManager.h"
#include "engine/scene/ObjectSearch.h"
#include "data/EnumNames.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "rewards/AchievementManager.h"

class AchievementUpdateHelper {
public:
    static void UpdateAchivements(const AchievementManager::Progress& upgradeDictionary) {
        AchievementManager* manager = engine::FindObjectOfType<AchievementManager>();
        if (!manager) {
            engine::Log::Error("AchievementUpdateHelper: AchievementUpdateHelper did NOT find an achievement manager");
            return;
        }
        manager->UpdateAchievements(upgradeDictionary);
        manager->SaveAchievements();
    }

    // "upgrade_" + each saved upgrade name with its level - 1, and the two averages.
    static void UpdateUpgradeStars() {
        const DataManager* data = RunningData();
        if (!data) return;
        AchievementManager::Progress report;
        int interiorSum = 0;
        int kitchenSum = 0;
        if (data->upgradeInfo && data->upgradeInfo->UpgradeValues) {
            for (int pass = 0; pass < 2; ++pass) {
                for (const auto& [key, level] : *data->upgradeInfo->UpgradeValues) {
                    const bool interior = IsInteriorKey(*data, key);
                    if (interior != (pass == 0)) continue;
                    report["upgrade_" + key] = level - 1;
                    (interior ? interiorSum : kitchenSum) += level - 1;
                }
            }
        }
        const int slots = data->slotInfoList ? static_cast<int>(data->slotInfoList->SlotInfos.size()) : 0;
        const int items = data->itemInfoList ? static_cast<int>(data->itemInfoList->ItemInfos.size()) : 0;
        const int interiors = data->interiorInfoList ? static_cast<int>(data->interiorInfoList->InteriorInfos.size()) : 0;
        report["upgrade_all"] = Divide(Divide(kitchenSum, slots + items), 3);
        report["upgrade_all_interiors"] = Divide(Divide(interiorSum, interiors), 3);
        UpdateAchivements(report);
    }

    // "3star": levels with 3 stars, "completedlevels": levels with any star.
    static void UpdateLevelAchievements() {
        const DataManager* data = RunningData();
        if (!data) return;
        int threeStars = 0;
        int completed = 0;
        if (data->levelUnlockInfo) {
            for (int stars : data->levelUnlockInfo->LevelStars) {
                if (stars == 3) ++threeStars;
                if (stars > 0) ++completed;
            }
        }
        UpdateAchivements({{"3star", threeStars}, {"completedlevels", completed}});
    }

private:
    static const DataManager* RunningData() {
        GamePlayController* controller = GamePlayController::Instance.Get();
        if (!controller || !controller->dataManager) {
            engine::Log::Error("AchievementUpdateHelper: A GamePlayController is required to perform update");
            return nullptr;
        }
        return controller->dataManager.get();
    }
    static bool IsInteriorKey(const DataManager& data, const std::string& key) {
        if (!data.interiorInfoList) return false;
        const auto& rows = data.interiorInfoList->InteriorInfos;
        return std::any_of(rows.begin(), rows.end(),
                           [&](const auto& row) { return row && ToString(row->ItemType) == key; });
    }
    static int Divide(int value, int divisor) { return divisor == 0 ? 0 : value / divisor; }
};
