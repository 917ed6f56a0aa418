/*
 * Reads the raw sprite from the scene and, when a dragged piece is cloned, lets the base do the
 * cloning before it puts that sprite on this item.
 */
#include "kitchen/BurnableIngredientItem.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/KitchenFields.h"

REGISTER_COMPONENT(BurnableIngredientItem);

void BurnableIngredientItem::Configure(const engine::FieldReader& fields) {
    IngredientItem::Configure(fields);
    KitchenFields::ReadSprite(fields, "rawSprite", rawSprite);
}

void BurnableIngredientItem::CloneTheDraggedItem() {
    IngredientItem::CloneTheDraggedItem();
    ChangeImage(rawSprite);
}
