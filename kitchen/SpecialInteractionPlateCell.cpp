/*
 * Extends plate placement with a check of one configured location: once an item has been placed,
 * the location manager is asked about LocationNumber, and the event is raised if that location is
 * filled.
 */
#include "kitchen/SpecialInteractionPlateCell.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "kitchen/LocationHolderManager.h"

REGISTER_COMPONENT(SpecialInteractionPlateCell);

void SpecialInteractionPlateCell::Configure(const engine::FieldReader& fields) {
    PlateCell::Configure(fields);
    fields.Read("LocationNumber", LocationNumber);
}

bool SpecialInteractionPlateCell::PlaceTheItem(DragAndDropItem* draggedItem, bool isDragged) {
    if (!PlaceTheItemWithLog(draggedItem, isDragged,
                             "SpecialInterationPlateCell: There is no space for the dragged Item in Here"))
        return false;
    ::LocationHolderManager* manager = locationHolderManager.Get();
    // A failed placement has already returned, so it cannot raise the event.
    if (manager && manager->IsThePreviousLocationFilled(LocationNumber)) OnItemPlacedOnCertainLocation.Invoke();
    return true;
}
