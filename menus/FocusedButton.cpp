/*
 * Turns a click or a toggle change on its object into progress of the focus tutorial. Start adds
 * the listener if the manager says the tutorial can run; the listener moves the manager's index
 * past this step, presents the next one and saves.
 */
#include "menus/FocusedButton.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "menus/FocusMaskManager.h"

REGISTER_COMPONENT(FocusedButton);

void FocusedButton::Configure(const engine::FieldReader& fields) {
    fields.Read("sceneName", sceneName);
    fields.Read("OrderNumber", OrderNumber);
    fields.Read("IsActiveOnToggleChange", IsActiveOnToggleChange);
    fields.Read("menuTutorialLocalizedString", menuTutorialLocalizedString);
}

void FocusedButton::Awake() { GetButton(); }

engine::Button* FocusedButton::GetButton() {
    if (!button) button = GetComponent<engine::Button>();
    return button.Get();
}

engine::Toggle* FocusedButton::GetToggle() const { return GetComponent<engine::Toggle>(); }

void FocusedButton::Start() {
    FocusMaskManager* manager = FocusMaskManager::instance.Get();
    if (!manager || !manager->CanShow()) return;
    engine::Ref<FocusedButton> self(this);
    if (engine::Button* own = GetButton()) {
        // Without the flag nothing is added here, as the manager's own click listener advances the
        // step.
        if (!IsActiveOnToggleChange) return;
        // This also drops the manager's click listener if it was added earlier, so the step is
        // advanced by one listener.
        own->onClick.RemoveAllListeners();
        own->onClick.AddListener([self] {
            if (FocusedButton* step = self.Get()) step->FocusMaskIncrementation();
        });
    } else if (engine::Toggle* toggle = GetToggle()) {
        toggle->onValueChanged.AddListener([self](bool) {
            if (FocusedButton* step = self.Get()) step->FocusMaskIncrementation();
        });
    }
}

// Further toggle changes are ignored once the index has passed this step.
void FocusedButton::FocusMaskIncrementation() {
    FocusMaskManager* manager = FocusMaskManager::instance.Get();
    if (!manager || OrderNumber < manager->buttonIndex) return;
    manager->SetTheButtonIndex(OrderNumber + 1);
    manager->ShowFocus();
    manager->SaveTheButtonIndex();
}
