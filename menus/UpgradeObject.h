#pragma once
// One row of the upgrade screen: a food, a machine (kitchen slot) or an interior item of the
// running map, with its name and its upgrade stars. A row carries one kind: the interior kind
// when set, else the machine kind when set, else the food type.
#include <string>

#include "data/FoodTypeData.h"
#include "data/InteriorItemType.h"
#include "data/SlotType.h"
#include "presentation/VelmoraToggle.h"

class UpgradeObject : public VelmoraToggle {
public:
    InteriorItemType interiorItemType = InteriorItemType::None;
    SlotType slotObject = SlotType::None;
    FoodTypeData foodObject;
    int currentUpgradeLevel = 1;  // 1: not upgraded

    int CurrentUpgradeLevel() const { return currentUpgradeLevel; }
    bool IsInterior() const { return interiorItemType != InteriorItemType::None; }
    bool IsMachine() const { return !IsInterior() && slotObject != SlotType::None; }

    // The row's name from the map's type maps, then its stars.
    void ChangeButtonInfo();
    // The saved level of the row; star i (0-based) is lit when i < level - 1.
    void SetStarNumber();
    // The key of the row's level in the map's saved upgrade levels.
    std::string GetUpgradeName() const;
};
