/*
 * Registers the marker component, which carries no behaviour or state of its own.
 */
#include "presentation/UpgradeInfoText.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UpgradeInfoText);
