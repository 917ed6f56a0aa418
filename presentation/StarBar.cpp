/*
 * Registers the bar marker with the component registry, without added behaviour.
 */
#include "presentation/StarBar.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(StarBar);
