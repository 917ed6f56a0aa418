#pragma once
// A raw ingredient that shows its raw picture once a piece of it was dropped elsewhere.
#include "engine/ui/Sprite.h"
#include "kitchen/IngredientItem.h"

class BurnableIngredientItem : public IngredientItem {
public:
    engine::Sprite rawSprite;

    void CloneTheDraggedItem() override;
    void Configure(const engine::FieldReader& fields) override;
};
