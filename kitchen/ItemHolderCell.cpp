/*
 * Takes one item at a time, provided its current food type is in the configured list. CanDrop
 * answers for a possible drop, PlaceItemForCells does the placing through the base class, and
 * Flushed returns the cell to its empty state, which also happens on enable. Occupancy is tested
 * with HasItemOnIt; holdsItem records a successful placement until the next flush.
 */
#include "kitchen/ItemHolderCell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/KitchenFields.h"

REGISTER_COMPONENT(ItemHolderCell);

void ItemHolderCell::Configure(const engine::FieldReader& fields) {
    DragAndDropCell::Configure(fields);
    KitchenFields::ReadFoodTypes(fields, "acceptedFoodTypeDatas", acceptedFoodTypeDatas);
}

void ItemHolderCell::OnEnable() {
    DragAndDropCell::OnEnable();
    Flushed();
}

bool ItemHolderCell::CanAcceptItem(DragAndDropItem* draggedItem) {
    if (!draggedItem) return false;
    return std::find(acceptedFoodTypeDatas.begin(), acceptedFoodTypeDatas.end(), draggedItem->currentTypeID) !=
           acceptedFoodTypeDatas.end();
}

// A holder that already holds its item takes no second one, also when a tutorial broadcast has
// switched its hit test back on.
bool ItemHolderCell::CanDrop(DragAndDropItem* draggedItem) {
    if (!AcceptsDrops()) return false;
    return CanAcceptItem(draggedItem) && !HasItemOnIt();
}

bool ItemHolderCell::PlaceItemForCells(DragAndDropItem* draggedItem) {
    // Type and occupancy are tested here too, so a caller that skips CanDrop still cannot add a
    // second item.
    if (!CanAcceptItem(draggedItem) || HasItemOnIt()) return false;
    if (!DragAndDropCell::PlaceItemForCells(draggedItem)) return false;
    holdsItem = true;
    return true;
}

void ItemHolderCell::ArrangeTransformSettings(engine::GameObject* draggedItemTransform,
                                              engine::GameObject* parentTransform) {
    DragAndDropCell::ArrangeTransformSettings(draggedItemTransform, parentTransform);
    // An occupied holder stops taking hits; Flushed switches the hit test back on if the cell
    // accepts drops.
    MakeRaycast(false);
    DragAndDropItem* main = DragAndDropItem::GetMainItem(draggedItemTransform);
    if (!main || !parentTransform) return;
    engine::RectTransform* parentRect = engine::RectTransform::Of(*parentTransform);
    engine::RectTransform* itemRect = engine::RectTransform::Of(main->gameObject());
    if (!parentRect || !itemRect) return;
    const float itemWidth = itemRect->rect().width;
    // A zero width cannot be divided by, so the item's initial scale is left as it is.
    if (itemWidth == 0.0f) return;
    // The scale fits the item's width to the holder's: a holder 150 wide and an item 100 wide give
    // 1.5.
    main->SetInitialScale(std::fabs(parentRect->rect().width / itemWidth));
}

void ItemHolderCell::Flushed() {
    MakeRaycast(AcceptsDrops());
    holdsItem = false;
}
