#include "rewards/AchievementInitHelper.h"

#include "data/SaveManager.h"
#include "engine/util/Format.h"
#include "rewards/AchievementManager.h"

bool AchievementInitHelper::NeedsUpdate() {
    auto stars = SaveManager::GetLevelUnlockInfo("Map01");
    return stars && !stars->LevelStars.empty() && stars->LevelStars[0] > 0 && !SaveManager::HasAchievements("map01");
}

void AchievementInitHelper::Update(AchievementManager& manager) {
    auto progress = SaveManager::GetProgressInfo();
    const int maps = progress ? static_cast<int>(progress->CompletedLevelCounts.size()) : 0;
    for (int map = 1; map <= maps; ++map) {
        manager.SetAchievementlist(
            AchievementList::LoadList<AchievementList>(engine::Format("Data/Map{0:D2}/AchievementList", map)));
        if (!manager.GetList()) continue;
        const float completed = static_cast<float>(progress->CompletedLevelCounts[map - 1]);
        manager.FillIncrementalGoals([&](const Achievement& goal) {
            return static_cast<int>(completed / 40.0f * (MAX_AUTOFILL_RATIO * static_cast<float>(goal.requiredValue)));
        });
        manager.SaveAchievements();
    }
    manager.SetAchievementlist(nullptr);
}
