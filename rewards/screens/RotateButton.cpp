/*
 * Takes the label, coin cost and multiplier of a wheel spin from the scene's fields when the
 * button is configured.
 */
#include "rewards/screens/RotateButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(RotateButton);

void RotateButton::Configure(const engine::FieldReader& fields) {
    if (fields.Has("costText")) costText = fields.ReadComponent<engine::Text>("costText");
    fields.Read("coinCost", coinCost);
    fields.Read("multiplier", multiplier);
}
