#pragma once
// A holder of one item of an accepted food type (a cup spot, a bread rack); an occupied holder
// is no drop target.
#include <vector>

#include "data/FoodTypeData.h"
#include "kitchen/DragAndDropCell.h"

class ItemHolderCell : public DragAndDropCell {
public:
    std::vector<FoodTypeData> acceptedFoodTypeDatas;
    bool holdsItem = false;

    void OnEnable() override;
    void Configure(const engine::FieldReader& fields) override;
    bool CanDrop(DragAndDropItem* draggedItem) override;
    bool PlaceItemForCells(DragAndDropItem* draggedItem) override;
    void ArrangeTransformSettings(engine::GameObject* draggedItemTransform, engine::GameObject* parentTransform) override;
    void Flushed() override;

    // The item's current food type is one of the accepted ones.
    virtual bool CanAcceptItem(DragAndDropItem* draggedItem);
};
