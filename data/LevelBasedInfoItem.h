#pragma once
// The level (from 1) from which a food or its machine is available; negative keeps it locked.
#include "data/FoodTypeData.h"
#include "data/JsonCodec.h"

class LevelBasedInfoItem {
public:
    FoodTypeData ItemType;
    int itemValue = 0;
    bool TutorialDisabled = false;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "ItemType", ItemType);
        JsonCodec::ReadRequired(json, "itemValue", itemValue);
        JsonCodec::ReadField(json, "TutorialDisabled", TutorialDisabled);
    }
};
