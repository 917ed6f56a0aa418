/*
 * Registers the component with the scene system; it adds no behaviour.
 */
#include "kitchen/GameInitializer.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(GameInitializer);
