/*
 * Asks for a refill of the ingredient source, then gives the item its ready-to-serve picture;
 * dragging itself stays with the base class.
 */
#include "kitchen/IngredientItem.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(IngredientItem);

void IngredientItem::BeginDragJob(engine::PointerEventData& eventData) { SpriteChangableItem::BeginDragJob(eventData); }

void IngredientItem::CloneTheDraggedItem() {
    RefillIngredientSource(false, "Ingredient Item is not placed as a child of ingredient cell");
    ChangeImage(readyToServeSprite);
}
