/*
 * Raises onClick for a left click while the button is active and interactable; Configure adds the
 * listeners authored in scene data after the base class has read its fields.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Configure(const FieldReader& f) {
    Selectable::Configure(f);
    AuthoredCall::Attach(f, "onClick", onClick);
}

}  // namespace engine
