/*
 * Applies the saved level of a slot type to a group of machines. UpdateDataValues reads the
 * machine count and preparation time from the level's row, and ArrangeMachineActivations shows
 * each machine locked or unlocked, then hands the time to the prepared cells. When no usable row
 * entry is found, the previous values stay in force.
 */
#include "kitchen/SlotUpgrader.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/KitchenFields.h"
#include "kitchen/MachineLook.h"
#include "kitchen/PreparedItemCell.h"
#include "kitchen/Slot.h"
#include "kitchen/StarShine.h"
#include "kitchen/UpgradeValues.h"

REGISTER_COMPONENT(SlotUpgrader);

void SlotUpgrader::Configure(const engine::FieldReader& fields) {
    int type = static_cast<int>(slotType);
    if (fields.Read("slotType", type)) slotType = static_cast<SlotType>(type);
    KitchenFields::ReadSprite(fields, "slotSprite", slotSprite);
    fields.Read("isSlotUpgradesDifferently", isSlotUpgradesDifferently);
}

void SlotUpgrader::Start() {
    machineList.clear();
    for (Slot* slot : GetComponentsInChildren<Slot>()) machineList.emplace_back(slot);
    // Puts the sparkle limit, count - prevSlotCount, below zero for groups of up to 100 machines,
    // so those already owned do not sparkle at the start.
    prevSlotCount = 100;
    // In this mode Start loads the values alone: no machine is locked or unlocked, and cellList
    // stays as it was.
    if (isSlotUpgradesDifferently) UpdateDataValues();
    else ArrangeMachineActivations();
}

void SlotUpgrader::UpdateDataValues() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    int level = 0;
    const SlotInfo* row =
        UpgradeValues::OwnedSlotRow(controller ? controller->dataManager.get() : nullptr, slotType, "SlotUpgrader", level);
    if (!row) return;
    if (level > static_cast<int>(row->FirstDetail.size()) || level > static_cast<int>(row->SecondDetail.size())) {
        // A saved level the row has no entry for keeps the values the group had.
        engine::Log::Error("SlotUpgrader: Upgrade level " + std::to_string(level) + " of " + ToString(slotType) +
                           " is outside its row; the machines keep their values");
        return;
    }
    // Levels count from 1 and the row from 0, so level 1 reads entry 0.
    tempSlotCount = row->FirstDetail[static_cast<size_t>(level - 1)];
    itemPreparationTime = row->SecondDetail[static_cast<size_t>(level - 1)];
}

void SlotUpgrader::ArrangeMachineActivations() {
    UpdateDataValues();
    if (tempSlotCount <= 0) {
        engine::Log::Error("SlotUpgrader: There is a problem with prefabName in UpgradeInfo: " + ToString(slotType));
    } else {
        const int count = static_cast<int>(machineList.size());
        for (int i = 0; i < count; ++i) {
            Slot* machine = machineList[static_cast<size_t>(i)].Get();
            if (!machine) continue;
            // With 3 machines and a count going from 1 to 2, index 0 stays locked, index 1 is
            // unlocked and sparkles because 1 < 3 - 1, and index 2 was already open.
            const bool locked = i < count - tempSlotCount;
            MachineLook::Show(machine->gameObject(), locked);
            if (!locked && i < count - prevSlotCount)
                StarShine::Park(machine->transform().position());
        }
        prevSlotCount = tempSlotCount;
    }
    cellList.clear();
    for (DragAndDropCell* cell : GetComponentsInChildren<DragAndDropCell>(true)) cellList.emplace_back(cell);
    if (tempSlotCount <= 0) return;
    // Prepared cells hold their own copy of the time, so it must be written again after each
    // change; SlotPreparedOneTapCell asks the group at each tap instead.
    for (const auto& entry : cellList)
        if (auto* prepared = dynamic_cast<PreparedItemCell*>(entry.Get())) prepared->preparationTime = itemPreparationTime;
}
