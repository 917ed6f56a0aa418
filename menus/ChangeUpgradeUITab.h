#pragma once
// A tab toggle of the upgrade screen: turning it on shows its tab (0: foods and machines,
// any other value: the interior).
#include "engine/core/Ref.h"
#include "menus/ToggleType.h"

class UpgradeMenu;

class ChangeUpgradeUITab : public ToggleType {
public:
    engine::Ref<UpgradeMenu> upgradeMenu;  // found in the parents
    int tabID = 0;

    void Awake() override;
    void Configure(const engine::FieldReader& fields) override;
    void ToggleValueChanged(engine::Toggle* toggle) override;
};
