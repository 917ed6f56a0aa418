#pragma once
// The badge of the account-wide achievements: how many wait to be claimed. It shows only in the
// main-menu scenes; elsewhere its object hides itself.
#include "engine/core/Ref.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/GoalBadge.h"

class GeneralAchievementIcon : public GoalBadge {
public:
    engine::Ref<GeneralAchievementManager> achievementManager;

protected:
    GoalListManager* FindManager() override;
    bool ShowsInThisScene() const override;
};
