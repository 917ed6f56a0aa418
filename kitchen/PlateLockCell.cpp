/*
 * Locks a plate on arrival and listens to its OnItemPlaced, so each part added leads to a new
 * check of the places still open. The lock opens when none is left. At most one plate is listened
 * to at a time, and the listener is dropped on unlocking, flushing, disabling or when the plate is
 * found to have left.
 */
#include "kitchen/PlateLockCell.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PlateCell.h"

REGISTER_COMPONENT(PlateLockCell);

namespace {

PlateCell* PlateOf(DragAndDropItem* item) {
    engine::GameObject* root = item ? item->RootTransform() : nullptr;
    return root ? root->GetComponentInChildren<PlateCell>() : nullptr;
}

}  // namespace

bool PlateLockCell::CanAcceptItem(DragAndDropItem* draggedItem) {
    // Requiring a PlateCell under the item's root is what lets PlaceItemForCells use the plate
    // without a null check.
    return ItemHolderCell::CanAcceptItem(draggedItem) && PlateOf(draggedItem) != nullptr;
}

bool PlateLockCell::PlaceItemForCells(DragAndDropItem* draggedItem) {
    if (!CanAcceptItem(draggedItem) || !ItemHolderCell::PlaceItemForCells(draggedItem)) return false;
    LockItem(draggedItem);
    // Must come before the two fields are overwritten, or the earlier plate's listener could no
    // longer be removed.
    ReleaseHeldPlate();
    PlateCell* plate = PlateOf(draggedItem);
    plateCell = plate;
    // The plate may outlive this holder, so the listener keeps a Ref and does nothing once the
    // holder is gone.
    engine::Ref<PlateLockCell> self = this;
    unlockListenerId = plate->OnItemPlaced.AddListener([self] {
        if (PlateLockCell* holder = self.Get()) holder->CheckToUnlock();
    });
    return true;
}

void PlateLockCell::CheckToUnlock() {
    PlateCell* plate = plateCell.Get();
    if (!plate) return;
    // A plate that has left this holder keeps no listener of it.
    if (!plate->RootTransform() || plate->RootTransform()->parent() != RootTransform()) {
        ReleaseHeldPlate();
        return;
    }
    LocationHolderManager* manager = plate->LocationHolderManager();
    // With three places and two parts, 1 remains and the plate stays locked; the third part brings
    // it to 0. A plate without a manager is unlocked at the first check.
    if (manager && manager->RemainingLocationItemCount > 0) return;
    UnlockItem(plate->item.Get());
    ReleaseHeldPlate();
}

void PlateLockCell::ReleaseHeldPlate() {
    if (PlateCell* plate = plateCell.Get()) plate->OnItemPlaced.RemoveListener(unlockListenerId);
    plateCell = nullptr;
    unlockListenerId = 0;
}

void PlateLockCell::Flushed() {
    LockCell::Flushed();
    ReleaseHeldPlate();
}

void PlateLockCell::OnDisable() {
    LockCell::OnDisable();
    ReleaseHeldPlate();
}
