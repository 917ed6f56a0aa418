/*
 * Builds mission progress keys and sends them through UpdateMissions, which finds the scene's
 * manager anew, applies the progress and saves. Map reports first get their prefix from MapPrefix,
 * while the star and level reports come ready-made from AchievementUpdateHelper and are dropped
 * when it returns none.
 */
#include "rewards/MissionUpdateHelper.h"

#include "data/CommonDataManager.h"
#include "data/MapRequirementsInfo.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "rewards/AchievementUpdateHelper.h"
#include "rewards/MissionManager.h"

void MissionUpdateHelper::UpdateMissions(const Progress& upgradeDictionary) {
    MissionManager* manager = engine::FindObjectOfType<MissionManager>();
    if (!manager) {
        engine::Log::Error("AchievementUpdateHelper: AchievementUpdateHelper did NOT find an achievement manager");
        return;
    }
    // The update changes the slots in memory only, so the save has to follow it.
    manager->UpdateMissions(upgradeDictionary);
    manager->SaveAchievements();
}

void MissionUpdateHelper::UpdateUpgradeStars() {
    if (auto report = AchievementUpdateHelper::UpgradeReport()) UpdateMissions(*report);
}

void MissionUpdateHelper::UpdateLevelAchievements() {
    if (auto report = AchievementUpdateHelper::LevelReport()) UpdateMissions(*report);
}

std::optional<std::string> MissionUpdateHelper::MapPrefix() {
    int mapID = 0;
    if (GamePlayController* controller = GamePlayController::Instance.Get()) mapID = controller->mapID;
    else mapID = MapRequirementsInfo::ConvertStringMapIDToInt(engine::SceneManager::GetActiveScene().name());
    // The range check covers both sources of the number, so no key is made for a map outside 1 to
    // TOTAL_MAP_COUNT. On map 7, "earnCoin" with 50 reaches UpdateMissions as {"Map07_earnCoin",
    // 50}.
    if (mapID < 1 || mapID > CommonDataManager::TOTAL_MAP_COUNT) return std::nullopt;
    return engine::Format("Map{0:D2}_", mapID);
}

void MissionUpdateHelper::ReportForMap(const std::string& key, int value) {
    std::optional<std::string> prefix = MapPrefix();
    if (!prefix) {
        engine::Log::Warning("MissionUpdateHelper: no running map for the mission report " + key + "; skipped");
        return;
    }
    UpdateMissions({{*prefix + key, value}});
}
