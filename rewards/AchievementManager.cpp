/*
 * Picks the goal list for the scene, loads its stored records and passes reported progress to the
 * shared record logic. Start keeps a list that was set earlier, then tries the authored path, then
 * the running map's number. Without any of these it quietly stays without a list.
 */
#include "rewards/AchievementManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"

REGISTER_COMPONENT(AchievementManager);

void AchievementManager::Start() {
    if (!defaultAchievementList) {
        std::string path = AuthoredListPath();
        if (path.empty()) {
            GamePlayController* controller = GamePlayController::Instance.Get();
            // A mapID of 3 gives "Data/Map03/AchievementList".
            if (controller) path = engine::Format("Data/Map{0:D2}/AchievementList", controller->mapID);
        }
        if (!path.empty()) defaultAchievementList = AchievementList::LoadList<AchievementList>(path);
    }
    if (!defaultAchievementList) return;
    JoinOwnLoadListener();
    LoadStoredAchievements();
}

void AchievementManager::SetAchievementlist(std::shared_ptr<AchievementList> list) {
    defaultAchievementList = std::move(list);
    // Loading throws without a list, so null only clears the current one.
    if (!defaultAchievementList) return;
    JoinOwnLoadListener();
    LoadStoredAchievements();
}

std::vector<Achievement> AchievementManager::UpdateAchievements(const Progress& status) {
    return UpdateRecords(status, "Achievement_Reached", false);
}

void AchievementManager::FillIncrementalGoals(const std::function<int(const Achievement&)>& valueOf) {
    for (Achievement& record : achievementContainer.data) {
        if (record.strategy != UpdateStrategy::Strategy::INCREMENTAL || !record.key) continue;
        // The report holds just this record's key, so goals sharing a key can still get different
        // values.
        record.UpdateStatus({{*record.key, valueOf(record)}});
    }
}
