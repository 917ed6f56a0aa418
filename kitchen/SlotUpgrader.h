#pragma once
// A group of machines of one slot type: how many are usable and how long they prepare follow
// the slot's saved upgrade level; the usable machines are the last ones of the group.
#include <vector>

#include "data/SlotType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

class DragAndDropCell;
class Slot;

class SlotUpgrader : public engine::Component {
public:
    SlotType slotType = SlotType::None;
    std::vector<engine::Ref<Slot>> machineList;
    engine::Sprite slotSprite;
    bool isSlotUpgradesDifferently = false;
    int itemPreparationTime = 0;
    int tempSlotCount = 0;
    int prevSlotCount = 100;
    std::vector<engine::Ref<DragAndDropCell>> cellList;

    int ItemPreparationTime() const { return itemPreparationTime; }
    const std::vector<engine::Ref<DragAndDropCell>>& CellList() const { return cellList; }

    // Locks and unlocks the machines by the saved level; newly unlocked ones sparkle.
    void ArrangeMachineActivations();
    // Machine count and preparation seconds of the saved level.
    void UpdateDataValues();

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
};
