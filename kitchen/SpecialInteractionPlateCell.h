#pragma once
// A plate that raises an extra event whenever a given place holds an item after a placement.
#include "engine/events/InterfaceEvent.h"
#include "kitchen/PlateCell.h"

class SpecialInteractionPlateCell : public PlateCell {
public:
    int LocationNumber = 0;
    engine::InterfaceEvent<> OnItemPlacedOnCertainLocation;

    bool PlaceTheItem(DragAndDropItem* draggedItem, bool isDragged) override;
    void Configure(const engine::FieldReader& fields) override;
};
