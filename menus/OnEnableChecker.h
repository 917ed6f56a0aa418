#pragma once
// Sends a re-opened upgrade screen back to its first tab: on every enable but the first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/UpgradeMenu.h"

class OnEnableChecker : public engine::Component {
public:
    bool firstTime = true;
    engine::Ref<UpgradeMenu> upgradeMenu;  // on the parent object

    void Awake() override;
    void OnEnable() override;
};
