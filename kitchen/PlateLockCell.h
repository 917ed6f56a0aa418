#pragma once
// A holder that locks a plate until every place of the plate is filled.
#include "engine/core/Ref.h"
#include "kitchen/LockCell.h"

class PlateCell;

class PlateLockCell : public LockCell {
public:
    engine::Ref<PlateCell> plateCell;

    bool PlaceItemForCells(DragAndDropItem* draggedItem) override;
    bool CanAcceptItem(DragAndDropItem* draggedItem) override;
    void Flushed() override;
    void OnDisable() override;
    // Listener of the held plate's OnItemPlaced.
    virtual void CheckToUnlock();

protected:
    // Detaches CheckToUnlock from the held plate and forgets it.
    void ReleaseHeldPlate();
    int unlockListenerId = 0;
};
