/*
 * Registers the mood marker, which has no behaviour of its own.
 */
#include "kitchen/CustomerMood.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(CustomerMood);
