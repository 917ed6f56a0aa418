/*
 * Registers a marker component that has no behaviour of its own.
 */
#include "menus/SocialMediaButton.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(SocialMediaButton);
