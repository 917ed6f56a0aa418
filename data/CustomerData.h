#pragma once
// One customer of a level: arrival time and the ordered items.
#include <vector>

#include "data/ItemData.h"
#include "data/JsonCodec.h"

class CustomerData {
public:
    float CustomerCreationTime = 0.0f;  // seconds after the level start
    std::vector<ItemData> AcceptedItems;

    void ReadJson(const JsonCodec::Json& json);
};
