/*
 * Builds the rows of the achievement pop-up from the manager's records. Each showing clears the
 * containers and fills them again, with accomplished goals going to claimContainer and the open
 * ones to achievementContainer.
 */
#include "rewards/screens/AchievementMenuUI.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectSearch.h"
#include "rewards/screens/AchievementRowUI.h"

REGISTER_COMPONENT(AchievementMenuUI);

void AchievementMenuUI::Awake() {
    GoalMenuUI::Awake();
    achievementManager = engine::FindObjectOfType<AchievementManager>();
}

void AchievementMenuUI::OnShow() {
    GoalMenuUI::OnShow();
    // Clearing comes first, or the rows of the last showing would stand beside the new ones.
    RemoveContainers();
    FillContainers();
}

void AchievementMenuUI::FillContainers() {
    AchievementManager* manager = achievementManager.Get();
    if (!manager) return;
    // The named copy lives to the end of the method, so pointers into it stay valid through the
    // second loop.
    const std::vector<Achievement> records = manager->GetAchievements();
    for (const Achievement& record : records)
        if (record.status == Achievement::Status::ACCOMPLISHED) CreateNewRow(record, claimContainer.Get());
    for (const Achievement* record : OpenGoalsInOrder(records, *manager)) CreateNewRow(*record, achievementContainer.Get());
}

void AchievementMenuUI::CreateNewRow(const Achievement& achievement, engine::GameObject* container) {
    engine::GameObject* row = InstantiateRow(container);
    AchievementRowUI* ui = row ? row->GetComponent<AchievementRowUI>() : nullptr;
    if (ui) ui->SetAchievement(achievement, achievementManager.Get());
}
