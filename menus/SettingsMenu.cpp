/*
 * Links the settings pop-up to the settings panel above it: Awake looks the panel up from the
 * parent, and disabling the pop-up makes the panel save its slider levels.
 */
#include "menus/SettingsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "menus/SettingsController.h"

REGISTER_COMPONENT(SettingsMenu);

void SettingsMenu::Awake() {
    PopUpMenu::Awake();
    engine::GameObject* parent = gameObject().parent();
    settingsController = parent ? parent->GetComponentInParent<SettingsController>() : nullptr;
}

void SettingsMenu::OnDisable() {
    if (SettingsController* settings = settingsController.Get(); settings && settings->Instantiated())
        settings->SaveSliderSettings();
}
