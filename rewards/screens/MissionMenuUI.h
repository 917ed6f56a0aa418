#pragma once
// The mission tab of the "GeneralAndMission" pop-up: the three slots in slot order, reached
// missions in their own area. Each show checks and refills the slots and rebuilds every row.
#include "engine/core/Ref.h"
#include "rewards/MissionManager.h"
#include "rewards/screens/GoalMenuUI.h"

class MissionMenuUI : public GoalMenuUI {
public:
    engine::Ref<engine::GameObject> NoInternetConnection;
    engine::Ref<MissionManager> missionManager;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnShow() override;
    void FillContainers();
    // A row from the template with its mission part (child 0) or its waiting part (child 1).
    void CreateNewRow(const Achievement& achievement, engine::GameObject* container, int indexOfAchievement);
    void CreateTimeRow(const Achievement& achievement, engine::GameObject* container, int indexOfAchievement);

private:
    void CreateRow(const Achievement& achievement, engine::GameObject* container, int indexOfAchievement, int shownPart);
};
