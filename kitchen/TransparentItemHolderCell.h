#pragma once
// A holder that is never a drop target by itself: items reach it by direct placement.
#include "kitchen/ItemHolderCell.h"

class TransparentItemHolderCell : public ItemHolderCell {
public:
    void Flushed() override;
};
