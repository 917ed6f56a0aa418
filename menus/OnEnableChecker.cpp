/*
 * Skips the first enable, then resets the parent's UpgradeMenu to index 0 on each later one.
 */
#include "menus/OnEnableChecker.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(OnEnableChecker);

void OnEnableChecker::Awake() {
    // An object without a parent leaves upgradeMenu null, and OnEnable then does nothing.
    engine::GameObject* parent = gameObject().parent();
    upgradeMenu = parent ? parent->GetComponent<UpgradeMenu>() : nullptr;
}

void OnEnableChecker::OnEnable() {
    if (firstTime) {
        firstTime = false;
        return;
    }
    if (!upgradeMenu) return;
    upgradeMenu->InitializeTheButtons(0);
    upgradeMenu->ActivateToggle(0);
}
