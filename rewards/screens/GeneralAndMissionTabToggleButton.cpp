/*
 * Turns a toggle's change into a tab switch on the pop-up's manager.
 */
#include "rewards/screens/GeneralAndMissionTabToggleButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Toggle.h"
#include "rewards/screens/GeneralAndMissionMenuManager.h"
#include "rewards/screens/GeneralAndMissionTab.h"

REGISTER_COMPONENT(GeneralAndMissionTabToggleButton);

void GeneralAndMissionTabToggleButton::Configure(const engine::FieldReader& fields) {
    GeneralAndMissionTab::ReadMenuType(fields, menuType);
}

void GeneralAndMissionTabToggleButton::ToggleValueChanged(engine::Toggle* changed) {
    ToggleType::ToggleValueChanged(changed);
    // A switch also turns the previous toggle off; that change stops here, so only the toggle
    // turning on asks for a tab.
    if (!changed || !changed->isOn()) return;
    if (GeneralAndMissionMenuManager* manager = GeneralAndMissionMenuManager::instance.Get()) manager->ShowTheTab(menuType);
}
