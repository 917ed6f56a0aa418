#pragma once
// A group of alternative extras of an ordered item, identified by its first food type.
#include <vector>

#include "data/FoodTypeData.h"
#include "data/JsonCodec.h"

class ItemTypeGroup {
public:
    std::vector<FoodTypeData> ItemTypesList;

    ItemTypeGroup() = default;
    // The food type followed by the zero food type (Plate_0).
    explicit ItemTypeGroup(FoodTypeData foodTypeData) : ItemTypesList{foodTypeData, FoodTypeData{}} {}

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadField(json, "ItemTypesList", ItemTypesList); }
};
