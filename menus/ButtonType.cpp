/*
 * Routes a button's click to the virtual OnButtonClick, so a subclass changes the reaction without
 * joining the event itself.
 */
#include "menus/ButtonType.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(ButtonType);

void ButtonType::Awake() {
    button = GetComponent<engine::Button>();
    if (!button) return;
    // The listener holds a Ref, so a click after this component is gone does nothing.
    engine::Ref<ButtonType> self(this);
    button->onClick.AddListener([self] {
        if (ButtonType* type = self.Get()) type->OnButtonClick();
    });
}

void ButtonType::OnButtonClick() { PlayClickSound(); }

void ButtonType::PlayClickSound() {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(SoundManagerWwise::ui_button_pressed);
}
