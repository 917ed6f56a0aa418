/*
 * Registers Mask as a component and reads its authored field after the base class's own.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

namespace engine {

REGISTER_COMPONENT(Mask);

void Mask::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    f.Read("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
