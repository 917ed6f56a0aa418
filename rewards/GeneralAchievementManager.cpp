/*
 * Finds the goal list, loads its saved progress and passes reports on to the shared list code. A
 * list assigned before Awake wins over the authored path, and that path over the common one. The
 * own load listener joins before loading, so that it hears the first announcement.
 */
#include "rewards/GeneralAchievementManager.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(GeneralAchievementManager);

void GeneralAchievementManager::Awake() {
    if (!defaultAchievementList) {
        const std::string path =
            AuthoredListPath().empty() ? std::string("Data/Common/GeneralAchievementList") : AuthoredListPath();
        defaultAchievementList = AchievementList::LoadList<AchievementList>(path);
    }
    // Loading without a list would throw, so the manager stays empty instead.
    if (!defaultAchievementList) return;
    JoinOwnLoadListener();
    LoadGeneralStoredAchievements();
}

void GeneralAchievementManager::SetGeneralAchievementlist(std::shared_ptr<AchievementList> list) {
    defaultAchievementList = std::move(list);
    if (!defaultAchievementList) return;
    JoinOwnLoadListener();
    LoadGeneralStoredAchievements();
}

std::vector<Achievement> GeneralAchievementManager::UpdateGeneralAchievements(const Progress& status) {
    // The last argument lets goals without a key be updated too. Saving is left to the caller.
    return UpdateRecords(status, "General_Achievement_Reached", false);
}
