/*
 * Registers the pop-up component, whose fading is all inherited from MenuScreen.
 */
#include "menus/PopUpMenu.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(PopUpMenu);
