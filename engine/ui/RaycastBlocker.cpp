/*
 * Registers RaycastBlocker with the component registry; the header holds its behaviour.
 */
#include "engine/ui/RaycastBlocker.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(RaycastBlocker);

}  // namespace engine
