/*
 * Registers the plate's item component, whose behaviour is all inherited from DragAndDropItem.
 */
#include "kitchen/PlateItem.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(PlateItem);
