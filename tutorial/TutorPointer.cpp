/*
 * Registers the pointing hand's component type through the engine's component registry.
 */
#include "tutorial/TutorPointer.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(TutorPointer);
