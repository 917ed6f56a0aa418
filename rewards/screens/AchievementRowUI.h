#pragma once
// One goal of the map's achievement pop-up. Claiming pays it and removes the row.
#include "engine/core/Ref.h"
#include "rewards/AchievementManager.h"
#include "rewards/screens/GoalRowUI.h"

class AchievementRowUI : public GoalRowUI {
public:
    void SetAchievement(const Achievement& achievement, AchievementManager* achievementManager);
    // The text and rewards, from the goal's list entry.
    void SetInfo(const Achievement& achievement, AchievementManager* achievementManager);
    // The claim button, from the player's record.
    void SetButton(const Achievement& achievement, AchievementManager* achievementManager);
    void ClaimReward(const Achievement& achievement, AchievementManager* achievementManager);

    const Achievement& Record() const { return record; }

private:
    Achievement record;
    engine::Ref<AchievementManager> manager;
};
