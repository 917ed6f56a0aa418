/*
 * Registers Slot, a component with no behaviour of its own.
 */
#include "kitchen/Slot.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Slot);
