#pragma once
// The level (from 1) from which a slot's upgrade is offered.
#include "data/JsonCodec.h"
#include "data/SlotType.h"

class SlotLevelBasedUpgradeInfoItem {
public:
    SlotType LevelBasedItemName = SlotType::None;
    int itemValue = 0;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "LevelBasedItemName", LevelBasedItemName);
        JsonCodec::ReadRequired(json, "itemValue", itemValue);
    }
};
