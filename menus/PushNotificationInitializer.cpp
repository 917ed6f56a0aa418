/*
 * Registers the component by name, with no behaviour of its own.
 */
#include "menus/PushNotificationInitializer.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(PushNotificationInitializer);
