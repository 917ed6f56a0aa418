#pragma once
// The account-wide tab of the "GeneralAndMission" pop-up: reached goals with their claim
// buttons, then the claimed goals with their check marks, then the open goals by progress.
#include <vector>

#include "engine/core/Ref.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/screens/GoalMenuUI.h"

class GeneralAchievementMenuUI : public GoalMenuUI {
public:
    engine::Ref<engine::GameObject> claimedContainer;
    engine::Ref<GeneralAchievementManager> achievementManager;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnShow() override;
    void FillContainers();
    void CreateNewRow(const Achievement& achievement, engine::GameObject* container);

protected:
    std::vector<engine::GameObject*> Parents() const override;
};
