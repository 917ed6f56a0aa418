#pragma once
// The levels from which a map's slot upgrades are offered ("Data/Map{0:D2}/SlotLevelBasedUpgradables").
#include <memory>
#include <vector>

#include "data/SlotLevelBasedUpgradeInfoItem.h"
#include "data/JsonCodec.h"

class SlotLevelBasedUpgradeInfo {
public:
    std::vector<std::shared_ptr<SlotLevelBasedUpgradeInfoItem>> LevelBasedItems;

    // A new list holding the same rows.
    void Clone(const SlotLevelBasedUpgradeInfo& cloneFrom) { LevelBasedItems = cloneFrom.LevelBasedItems; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "LevelBasedItems", LevelBasedItems); }
};
