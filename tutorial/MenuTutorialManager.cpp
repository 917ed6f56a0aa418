/*
 * Registers a component class that has no code of its own.
 */
#include "tutorial/MenuTutorialManager.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MenuTutorialManager);
