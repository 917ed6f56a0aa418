/*
 * Registers the window marker with the component registry; it adds no behaviour.
 */
#include "menus/MapInfoWindow.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MapInfoWindow);
