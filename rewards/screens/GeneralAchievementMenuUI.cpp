/*
 * Rebuilds the list of account-wide goals each time the tab is shown, sorting the manager's
 * records by status into three containers. Awake finds the manager, OnShow empties the containers
 * and refills them, and CreateNewRow hands each record to a fresh row.
 */
#include "rewards/screens/GeneralAchievementMenuUI.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "rewards/screens/GeneralAchievementRowUI.h"

REGISTER_COMPONENT(GeneralAchievementMenuUI);

void GeneralAchievementMenuUI::Configure(const engine::FieldReader& fields) {
    GoalMenuUI::Configure(fields);
    if (fields.Has("claimedContainer")) claimedContainer = fields.ReadObject("claimedContainer");
}

// Adds the claimed container to those of the base class; the entry is null when the field was not
// configured.
std::vector<engine::GameObject*> GeneralAchievementMenuUI::Parents() const {
    std::vector<engine::GameObject*> parents = GoalMenuUI::Parents();
    parents.push_back(claimedContainer.Get());
    return parents;
}

void GeneralAchievementMenuUI::Awake() {
    GoalMenuUI::Awake();
    achievementManager = engine::FindObjectOfType<GeneralAchievementManager>();
}

void GeneralAchievementMenuUI::OnShow() {
    GoalMenuUI::OnShow();
    // Old rows must go first, or each showing would add the same goals again.
    RemoveContainers();
    FillContainers();
}

void GeneralAchievementMenuUI::FillContainers() {
    GeneralAchievementManager* manager = achievementManager.Get();
    // Without a manager the tab stays empty.
    if (!manager) return;
    const std::vector<Achievement> records = manager->GetAchievements();
    for (const Achievement& record : records)
        if (record.status == Achievement::Status::ACCOMPLISHED) CreateNewRow(record, claimContainer.Get());
    for (const Achievement& record : records)
        if (record.status == Achievement::Status::CLAIMED) CreateNewRow(record, claimedContainer.Get());
    for (const Achievement* record : OpenGoalsInOrder(records, *manager)) CreateNewRow(*record, achievementContainer.Get());
}

void GeneralAchievementMenuUI::CreateNewRow(const Achievement& achievement, engine::GameObject* container) {
    engine::GameObject* row = InstantiateRow(container);
    // A row that could not be created, or that lacks the row component, is left unfilled.
    GeneralAchievementRowUI* ui = row ? row->GetComponent<GeneralAchievementRowUI>() : nullptr;
    if (ui) ui->SetAchievement(achievement, achievementManager.Get());
}
