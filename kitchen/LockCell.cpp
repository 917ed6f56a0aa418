/*
 * Locks an item's hit test once the base class has placed it, and reports a tutorial event when
 * UnlockItem releases it.
 */
#include "kitchen/LockCell.h"

#include "kitchen/DragAndDropItem.h"

bool LockCell::PlaceItemForCells(DragAndDropItem* draggedItem) {
    const bool placed = ItemHolderCell::PlaceItemForCells(draggedItem);
    // A refused item is left alone, so it can still be dragged elsewhere.
    if (placed) LockItem(draggedItem);
    return placed;
}

void LockCell::LockItem(DragAndDropItem* draggedItem) {
    if (!draggedItem) return;
    draggedItem->MakeRaycast(false);
    draggedItem->raycastLock = true;
}

void LockCell::UnlockItem(DragAndDropItem* draggedItem) {
    if (!draggedItem) return;
    // The lock is lifted before the hit test goes on, the reverse of the order in LockItem.
    draggedItem->raycastLock = false;
    draggedItem->MakeRaycast(true);
    ReportTutorialEvent(TutorialEvent::ItemUnlocked, draggedItem->RootTransform(), RootTransform());
}
