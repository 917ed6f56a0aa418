#pragma once
// The settings pop-up "SettingsMenu" as the menus see it: a pop-up that saves the audio levels
// of its settings panel when it closes. Its account panel comes with the account screens.
#include "engine/core/Ref.h"
#include "menus/PopUpMenu.h"

class SettingsController;

class SettingsMenu : public PopUpMenu {
public:
    engine::Ref<SettingsController> settingsController;

    // Takes the first settings panel among the ancestors of the pop-up's parent.
    void Awake() override;
    // Saves the sliders once the panel has loaded the saved settings.
    void OnDisable() override;
};
