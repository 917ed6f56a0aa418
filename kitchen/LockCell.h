#pragma once
// A holder that locks the item it takes until the station's own logic unlocks it.
#include "kitchen/ItemHolderCell.h"

class LockCell : public ItemHolderCell {
public:
    bool PlaceItemForCells(DragAndDropItem* draggedItem) override;
    virtual void LockItem(DragAndDropItem* draggedItem);
    // Unlocks the item and reports ItemUnlocked (item root, station root).
    virtual void UnlockItem(DragAndDropItem* draggedItem);

protected:
    LockCell() = default;
};
