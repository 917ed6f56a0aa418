/*
 * Connects one control to the focus mask: Awake looks up the button and toggle, and Start adds a
 * listener to one of them that hides the mask.
 */
#include "menus/MenuTutorialHalt.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "menus/FocusMaskManager.h"
#include "menus/FocusedButton.h"

REGISTER_COMPONENT(MenuTutorialHalt);

void MenuTutorialHalt::Awake() {
    button = GetComponent<engine::Button>();
    toggle = GetComponent<engine::Toggle>();
    for (FocusedButton* step : gameObject().GetComponents<FocusedButton>()) focusedButtons.emplace_back(step);
}

void MenuTutorialHalt::Start() {
    // The toggle is wired only when there is no button, so one object never gets both listeners.
    if (engine::Button* own = button.Get()) own->onClick.AddListener([] { HideTheMask(); });
    else if (engine::Toggle* own = toggle.Get()) own->onValueChanged.AddListener([](bool) { HideTheMask(); });
}

// Static, so the listeners capture nothing and do not depend on this component's lifetime.
void MenuTutorialHalt::HideTheMask() {
    FocusMaskManager* manager = FocusMaskManager::instance.Get();
    if (manager && manager->IsMaskShown()) manager->HideTheMask();
}
