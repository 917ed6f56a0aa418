#pragma once
// A raw ingredient taken from an ingredient source; its refill is never tutorial-locked.
#include "kitchen/SpriteChangableItem.h"

class IngredientItem : public SpriteChangableItem {
public:
    void BeginDragJob(engine::PointerEventData& eventData) override;
    void CloneTheDraggedItem() override;
};
