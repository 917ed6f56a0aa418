#pragma once
// A station the upgrade screen can change: found by name, shown by a picture, brought to its
// saved upgrade level by Upgrade.
#include <string>

#include "engine/ui/Sprite.h"

class IUpgradable {
public:
    virtual ~IUpgradable() = default;
    // A food-type text or a slot-type name, or both joined; matched by containment.
    virtual std::string GetPrefabName() = 0;
    // No picture: an empty sprite.
    virtual engine::Sprite GetSprite() = 0;
    virtual void Upgrade() = 0;
    virtual bool NoMultiplierForUpgradeMenu() = 0;
};
