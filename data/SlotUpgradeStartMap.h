#pragma once
// The start levels of a map's slot upgrades ("Data/Map{0:D2}/SlotUpgradeStartMap").
#include <memory>
#include <vector>

#include "data/SlotUpgradeStartInfo.h"
#include "data/JsonCodec.h"

class SlotUpgradeStartMap {
public:
    std::vector<std::shared_ptr<SlotUpgradeStartInfo>> slotUpgradeEntries;

    // A copy of the array holding the same entries.
    void Clone(const SlotUpgradeStartMap& cloneFrom) { slotUpgradeEntries = cloneFrom.slotUpgradeEntries; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "slotUpgradeEntries", slotUpgradeEntries); }
};
