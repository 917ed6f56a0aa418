#pragma once
// A machine unlocked by level progress: usable from the level its food type's row names.
#include "data/FoodTypeData.h"
#include "engine/core/Component.h"
#include "kitchen/IUpgradable.h"

class LevelBasedUpgrader : public engine::Component, public IUpgradable {
public:
    FoodTypeData foodTypeID;

    std::string GetPrefabName() override { return foodTypeID.ToString(); }
    engine::Sprite GetSprite() override { return {}; }
    void Upgrade() override { ArrangeMachineActivations(); }
    bool NoMultiplierForUpgradeMenu() override { return false; }

    // Locked or unlocked for the level being played; a machine arriving with it sparkles.
    void ArrangeMachineActivations();

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
};
