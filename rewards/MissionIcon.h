#pragma once
// The badge of the daily missions: how many reached missions wait to be claimed.
#include "engine/core/Ref.h"
#include "rewards/GoalBadge.h"
#include "rewards/MissionManager.h"

class MissionIcon : public GoalBadge {
public:
    engine::Ref<MissionManager> achievementManager;

protected:
    GoalListManager* FindManager() override;
};
