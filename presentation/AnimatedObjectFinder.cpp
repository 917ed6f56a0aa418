/*
 * Only registers the component; the class adds no fields or methods to its base.
 */
#include "presentation/AnimatedObjectFinder.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(AnimatedObjectFinder);
