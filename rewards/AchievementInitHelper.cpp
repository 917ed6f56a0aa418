/*
 * Walks the maps in the saved progress and uses one manager as a workbench: each map's list is set
 * on it, filled and saved before the next replaces it. Update does not consult NeedsUpdate, so the
 * caller has to ask first.
 */
#include "rewards/AchievementInitHelper.h"

#include <string>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "rewards/AchievementManager.h"

bool AchievementInitHelper::NeedsUpdate() {
    auto stars = SaveManager::GetLevelUnlockInfo("Map01");
    return stars && !stars->LevelStars.empty() && stars->LevelStars[0] > 0 && !SaveManager::HasAchievements("map01");
}

void AchievementInitHelper::Update(AchievementManager& manager) {
    auto progress = SaveManager::GetProgressInfo();
    // Missing progress gives 0 maps, so the loop that dereferences it does not run.
    int maps = progress ? static_cast<int>(progress->CompletedLevelCounts.size()) : 0;
    if (maps > CommonDataManager::TOTAL_MAP_COUNT) {
        // The count comes from saved or cloud data; only the game's maps name a list.
        engine::Log::Error("AchievementInitHelper: the saved progress names " + std::to_string(maps) +
                           " maps; only the first " + std::to_string(CommonDataManager::TOTAL_MAP_COUNT) + " are filled");
        maps = CommonDataManager::TOTAL_MAP_COUNT;
    }
    for (int map = 1; map <= maps; ++map) {
        manager.SetAchievementlist(
            AchievementList::LoadList<AchievementList>(engine::Format("Data/Map{0:D2}/AchievementList", map)));
        if (!manager.GetList()) continue;
        const float completed = static_cast<float>(progress->CompletedLevelCounts[map - 1]);
        manager.FillIncrementalGoals([&](const Achievement& goal) {
            // With 20 completed levels and a required value of 10 this is 0.5 x 7.5 = 3.75, cut to
            // 3.
            return static_cast<int>(completed / 40.0f * (MAX_AUTOFILL_RATIO * static_cast<float>(goal.requiredValue)));
        });
        manager.SaveAchievements();
    }
    // Keeps the last map's list from staying on the manager.
    manager.SetAchievementlist(nullptr);
}
