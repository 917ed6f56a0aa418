/*
 * Registers the marker component so that scenes can create it.
 */
#include "kitchen/Tip.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Tip);
