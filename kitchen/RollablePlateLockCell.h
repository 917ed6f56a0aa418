#pragma once
// A plate holder for rollable plates: the plate is freed by its own roll, not by being full.
#include "kitchen/PlateLockCell.h"

class RollablePlateLockCell : public PlateLockCell {
public:
    bool CanAcceptItem(DragAndDropItem* draggedItem) override;
    void CheckToUnlock() override;
};
