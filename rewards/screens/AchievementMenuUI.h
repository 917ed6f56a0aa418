#pragma once
// The map's achievement pop-up: reached goals first with their claim buttons, then the open
// goals by progress; claimed goals are not listed. The rows are rebuilt each time it is shown.
#include "engine/core/Ref.h"
#include "rewards/AchievementManager.h"
#include "rewards/screens/GoalMenuUI.h"

class AchievementMenuUI : public GoalMenuUI {
public:
    engine::Ref<AchievementManager> achievementManager;

    void Awake() override;
    void OnShow() override;
    void FillContainers();
    void CreateNewRow(const Achievement& achievement, engine::GameObject* container);
};
