/*
 * Adds one call at either end of the base preparation: the item's station, if it has one, gets
 * true after the start and false after the item is prepared.
 */
#include "kitchen/TeaItem.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/PreparedItemCell.h"

REGISTER_COMPONENT(TeaItem);

void TeaItem::BeforePreparationJobs() {
    PreparedItem::BeforePreparationJobs();
    if (PreparedItemCell* station = ItemStation()) station->CellAnimationForPreparedItem(true);
}

void TeaItem::SetItemAsPrepared() {
    PreparedItem::SetItemAsPrepared();
    if (PreparedItemCell* station = ItemStation()) station->CellAnimationForPreparedItem(false);
}
