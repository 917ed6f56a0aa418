#pragma once
// A holder that takes only prepared items of its accepted types.
#include "kitchen/ItemHolderCell.h"

class PrepCondItemHolderCell : public ItemHolderCell {
public:
    bool CanAcceptItem(DragAndDropItem* draggedItem) override;
};
