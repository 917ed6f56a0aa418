/*
 * Registers the penalty text; its movement is inherited from FloatingTextAnim.
 */
#include "presentation/TrashTextAnim.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(TrashTextAnim);
