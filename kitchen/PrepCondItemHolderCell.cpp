#include "kitchen/PrepCondItemHolderCell.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/PreparedItem.h"

REGISTER_COMPONENT(PrepCondItemHolderCell);

bool PrepCondItemHolderCell::CanAcceptItem(DragAndDropItem* draggedItem) {
    auto* prepared = dynamic_cast<PreparedItem*>(draggedItem);
    return prepared && prepared->isPrepared && ItemHolderCell::CanAcceptItem(draggedItem);
}
