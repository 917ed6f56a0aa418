#pragma once
// Stands for a slot group in the upgrade screen whose upgrade only changes its machines.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kitchen/IUpgradable.h"

class SlotUpgrader;

class OnlyForSlotUpgrade : public engine::Component, public IUpgradable {
public:
    engine::Ref<SlotUpgrader> targetSlotParent;
    engine::Sprite spriteOfTheCell;
    bool noMultiplerInUpgradeMenu = false;

    std::string GetPrefabName() override;
    engine::Sprite GetSprite() override { return spriteOfTheCell; }
    void Upgrade() override;
    bool NoMultiplierForUpgradeMenu() override { return noMultiplerInUpgradeMenu; }

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
};
