/*
 * Locks or unlocks a machine by comparing its row's itemValue with the player's level progress.
 * Start adds the machine to the controller's list, and Upgrade runs ArrangeMachineActivations,
 * which sets the look and may play the shine.
 */
#include "kitchen/LevelBasedUpgrader.h"

#include "data/DataManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/KitchenFields.h"
#include "kitchen/MachineLook.h"
#include "kitchen/StarShine.h"

REGISTER_COMPONENT(LevelBasedUpgrader);

void LevelBasedUpgrader::Configure(const engine::FieldReader& fields) {
    KitchenFields::ReadFoodType(fields, "foodTypeID", foodTypeID);
}

void LevelBasedUpgrader::Start() {
    if (GamePlayController* controller = GamePlayController::Instance.Get())
        controller->levelBasedUpgradables.emplace_back(this);
}

void LevelBasedUpgrader::ArrangeMachineActivations() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    const DataManager* data = controller ? controller->dataManager.get() : nullptr;
    if (!data) return;
    int itemValue = 0;
    bool found = false;
    if (auto it = data->levelBasedUpgradeMap.find(foodTypeID); it != data->levelBasedUpgradeMap.end() && it->second) {
        itemValue = it->second->itemValue;
        found = true;
    }
    const int lastUnlocked = data->GetLastUnlockedLevelId();
    const int played = controller->lastPlayedLevelID;
    // A negative itemValue locks the machine at every level. With lastUnlocked 4, a value of 5 is
    // usable and 6 is locked; with the cheat on and played 2, values above 3 are locked as well.
    const bool locked = (found && itemValue < 0) || itemValue > lastUnlocked + 1 ||
                        (Cheater::IsOn(&Cheater::CheaterValues::EnableRemovalOfUnlockedItems) && itemValue > played + 1);
    MachineLook::Show(gameObject(), locked);
    // The shine needs both progress values to point at this machine: itemValue 5 shines with
    // lastUnlocked 4 and played 4, but not with played 2.
    if (!locked && itemValue == lastUnlocked + 1 && itemValue == played + 1) StarShine::Play(transform().position());
}
