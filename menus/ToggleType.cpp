/*
 * Routes the toggle's change event into a virtual call, so an override in a derived class replaces
 * the click sound unless it calls the base.
 */
#include "menus/ToggleType.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Toggle.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(ToggleType);

void ToggleType::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    // The listener captures references instead of this and checks for null before the call.
    engine::Ref<ToggleType> self(this);
    engine::Ref<engine::Toggle> changed = toggle;
    toggle->onValueChanged.AddListener([self, changed](bool) {
        if (ToggleType* type = self.Get()) type->ToggleValueChanged(changed.Get());
    });
}

void ToggleType::ToggleValueChanged(engine::Toggle*) {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(SoundManagerWwise::ui_button_pressed);
}
