/*
 * Registers an empty component that DailyBonusManager searches for day tiles.
 */
#include "rewards/screens/DailyBonusContainer.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(DailyBonusContainer);
