/*
 * Registers the marker component, which carries no behaviour or state of its own.
 */
#include "presentation/UpgradeInfoHeader.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UpgradeInfoHeader);
