/*
 * Clears the image's colour on enable and turns it white once the item is prepared, both after the
 * base class's own step.
 */
#include "kitchen/InvisiblePreparedItem.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(InvisiblePreparedItem);

void InvisiblePreparedItem::OnEnable() {
    PreparedItem::OnEnable();
    if (engine::Image* image = ItemImage()) image->color = engine::Color::clear();
}

void InvisiblePreparedItem::SetItemAsPrepared() {
    PreparedItem::SetItemAsPrepared();
    if (engine::Image* image = ItemImage()) image->color = engine::Color::white();
}
