/*
 * Hands a report to the manager found in the scene and then saves. The update must come first,
 * since the save writes the records as they stand at that moment.
 */
#include "rewards/GeneralAchievementUpdateHelper.h"

#include "engine/scene/ObjectSearch.h"
#include "engine/util/Log.h"
#include "rewards/GeneralAchievementManager.h"

void GeneralAchievementUpdateHelper::UpdateAchivements(const Progress& upgradeDictionary) {
    GeneralAchievementManager* manager = engine::FindObjectOfType<GeneralAchievementManager>();
    if (!manager) {
        engine::Log::Error("AchievementUpdateHelper: AchievementUpdateHelper did NOT find a general achievement manager");
        return;
    }
    manager->UpdateGeneralAchievements(upgradeDictionary);
    manager->SaveAchievements();
}
