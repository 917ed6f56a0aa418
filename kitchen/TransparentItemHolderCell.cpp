/*
 * Flushing marks the holder empty and switches its raycast off again, so it stays no drop target.
 */
#include "kitchen/TransparentItemHolderCell.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(TransparentItemHolderCell);

void TransparentItemHolderCell::Flushed() {
    holdsItem = false;
    MakeRaycast(false);
}
