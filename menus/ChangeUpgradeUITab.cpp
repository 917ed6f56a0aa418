/*
 * Passes its tab number to the upgrade menu when its toggle is turned on.
 */
#include "menus/ChangeUpgradeUITab.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Toggle.h"
#include "menus/UpgradeMenu.h"

REGISTER_COMPONENT(ChangeUpgradeUITab);

void ChangeUpgradeUITab::Configure(const engine::FieldReader& fields) { fields.Read("tabID", tabID); }

void ChangeUpgradeUITab::Awake() {
    ToggleType::Awake();
    upgradeMenu = GetComponentInParent<UpgradeMenu>();
}

void ChangeUpgradeUITab::ToggleValueChanged(engine::Toggle* changed) {
    // The change to off arrives here too and must not select a tab.
    if (!changed || !changed->isOn()) return;
    // Searches again when Awake found no menu, for instance because the toggle was placed under it
    // later.
    if (!upgradeMenu) upgradeMenu = GetComponentInParent<UpgradeMenu>();
    if (UpgradeMenu* menu = upgradeMenu.Get()) menu->ChangeTab(tabID);
}
