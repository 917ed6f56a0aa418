#pragma once
// The levels from which a map's foods and machines are available ("Data/Map{0:D2}/LevelBasedUpgradables").
#include <memory>
#include <vector>

#include "data/LevelBasedInfoItem.h"
#include "data/JsonCodec.h"

class LevelBasedUpgradeInfo {
public:
    std::vector<std::shared_ptr<LevelBasedInfoItem>> LevelBasedItems;

    // A new list holding the same rows.
    void Clone(const LevelBasedUpgradeInfo& cloneFrom) { LevelBasedItems = cloneFrom.LevelBasedItems; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "LevelBasedItems", LevelBasedItems); }
};
