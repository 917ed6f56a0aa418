/*
 * Registers the talking figure's component type through the engine's component registry.
 */
#include "tutorial/TutorPerson.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(TutorPerson);
