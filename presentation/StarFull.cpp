/*
 * Registers the star marker that StarManager collects from its children.
 */
#include "presentation/StarFull.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(StarFull);
