#pragma once
// One ordered item: the food types that make it up (an item alone, or a plate followed by
// the foods on it) and groups of alternative extras. Copies share the extra groups.
#include <memory>
#include <vector>

#include "data/FoodTypeData.h"
#include "data/ItemTypeGroup.h"
#include "data/JsonCodec.h"

class ItemData {
public:
    std::vector<FoodTypeData> NewItemTypesEnum;
    std::vector<std::shared_ptr<ItemTypeGroup>> ExtraItemTypeGroups;

    // Index of the first group whose list is not empty and starts with the food type; -1 otherwise.
    int SearchItemInExtas(FoodTypeData foodTypeData) const;

    void ReadJson(const JsonCodec::Json& json);
};
