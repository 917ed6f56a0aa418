#include "kitchen/RollablePlateLockCell.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/PlateCell.h"
#include "kitchen/RollablePlateCell.h"

REGISTER_COMPONENT(RollablePlateLockCell);

bool RollablePlateLockCell::CanAcceptItem(DragAndDropItem* draggedItem) {
    if (!PlateLockCell::CanAcceptItem(draggedItem)) return false;
    auto* rollable = draggedItem->RootTransform()->GetComponentInChildren<RollablePlateCell>();
    return rollable && !rollable->rolled;
}

// The roll frees a rollable plate; a full plate stays locked. Only a plate that has left
// this holder drops the listener.
void RollablePlateLockCell::CheckToUnlock() {
    PlateCell* plate = plateCell.Get();
    if (plate && (!plate->RootTransform() || plate->RootTransform()->parent() != RootTransform()))
        ReleaseHeldPlate();
}
