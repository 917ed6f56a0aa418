#pragma once
// The badge on the map's achievement button: how many of the map's goals wait to be claimed.
// The map's list loads when its manager starts, after every object has woken.
#include "engine/core/Ref.h"
#include "rewards/AchievementManager.h"
#include "rewards/GoalBadge.h"

class AchievementIcon : public GoalBadge {
public:
    engine::Ref<AchievementManager> achievementManager;

protected:
    GoalListManager* FindManager() override;
};
