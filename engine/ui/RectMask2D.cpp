/*
 * Registers RectMask2D with the component registry; the header holds its behaviour.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(RectMask2D);

}  // namespace engine
