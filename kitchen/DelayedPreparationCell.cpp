/*
 * Registers an empty marker, which holds no state or behaviour.
 */
#include "kitchen/DelayedPreparationCell.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(DelayedPreparationCell);
