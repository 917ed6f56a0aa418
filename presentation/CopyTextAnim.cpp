/*
 * Loads the colour and the rise from the scene fields; the overrides hand them to the base class,
 * which runs the animation.
 */
#include "presentation/CopyTextAnim.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

REGISTER_COMPONENT(CopyTextAnim);

void CopyTextAnim::Configure(const engine::FieldReader& fields) {
    fields.Read("currentColor", currentColor);
    fields.Read("moveUpValue", moveUpValue);
}
