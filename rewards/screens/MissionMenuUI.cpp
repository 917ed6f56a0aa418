/*
 * Rebuilds the mission rows from the manager's slots whenever the menu is shown. Each slot goes to
 * the claim list or the open list by its id and status, and its index travels with it to the row.
 * A row object holds two alternative parts, one for a mission and one for an empty slot, and just
 * one of them is left active.
 */
#include "rewards/screens/MissionMenuUI.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "rewards/screens/MissionRowUI.h"

REGISTER_COMPONENT(MissionMenuUI);

void MissionMenuUI::Configure(const engine::FieldReader& fields) {
    GoalMenuUI::Configure(fields);
    // Assigned only when the field is present, so a layout without this object keeps the reference
    // it had.
    if (fields.Has("NoInternetConnection")) NoInternetConnection = fields.ReadObject("NoInternetConnection");
}

void MissionMenuUI::Awake() {
    GoalMenuUI::Awake();
    missionManager = engine::FindObjectOfType<MissionManager>();
}

// The mission list is topped up before the base class shows the menu. Old rows are removed before
// filling, since FillContainers only adds and would otherwise list the missions twice.
void MissionMenuUI::OnShow() {
    if (MissionManager* missions = missionManager.Get()) missions->CheckAndFillMissionList();
    GoalMenuUI::OnShow();
    RemoveContainers();
    FillContainers();
}

void MissionMenuUI::FillContainers() {
    if (NoInternetConnection) NoInternetConnection->SetActive(false);
    MissionManager* missions = MissionManager::instance.Get();
    if (!missions) missions = missionManager.Get();
    if (!missions) return;
    missions->CheckAndFillMissionList();
    missions->SetDefaultList(missions->GetAchievements());
    // A copy, taken after the defaults are set, so the loop is unaffected if the manager's list
    // changes while rows are made.
    const std::vector<Achievement> slots = missions->GetAchievements();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const Achievement& slot = slots[i];
        // The id is tested before the status, so an empty slot gets a time row whatever its status
        // says. A slot with neither of the two statuses below gets no row.
        if (slot.id == MissionManager::EmptySlotID) CreateTimeRow(slot, achievementContainer.Get(), i);
        else if (slot.status == Achievement::Status::ACCOMPLISHED) CreateNewRow(slot, claimContainer.Get(), i);
        else if (slot.status == Achievement::Status::UNACCOMPLISHED) CreateNewRow(slot, achievementContainer.Get(), i);
    }
}

void MissionMenuUI::CreateNewRow(const Achievement& achievement, engine::GameObject* container, int indexOfAchievement) {
    CreateRow(achievement, container, indexOfAchievement, 0);
}

void MissionMenuUI::CreateTimeRow(const Achievement& achievement, engine::GameObject* container, int indexOfAchievement) {
    CreateRow(achievement, container, indexOfAchievement, 1);
}

// shownPart must be 0 or 1, as 1 - shownPart picks the part to hide: 1 shows child 1 and hides
// child 0, and 0 does the reverse. This is why a row needs at least two children.
void MissionMenuUI::CreateRow(const Achievement& achievement, engine::GameObject* container, int indexOfAchievement,
                              int shownPart) {
    engine::GameObject* row = InstantiateRow(container);
    if (!row || row->Children().size() < 2) return;
    engine::GameObject* shown = row->Children()[shownPart].get();
    row->Children()[1 - shownPart]->SetActive(false);
    shown->SetActive(true);
    MissionRowUI* ui = shown->GetComponent<MissionRowUI>();
    MissionManager* missions = missionManager ? missionManager.Get() : MissionManager::instance.Get();
    if (ui) ui->SetAchievement(achievement, missions, indexOfAchievement);
}
