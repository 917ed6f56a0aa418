#pragma once
// Content row of one sellable food item: sale price per upgrade level and upgrade prices.
#include <vector>

#include "data/FoodTypeData.h"
#include "data/JsonCodec.h"

class ItemInfo {
public:
    bool isNonUgradable = false;  // no entry on the upgrade screen
    FoodTypeData ItemFoodType{FoodType_Part1::Garbage, FoodType_Part2::_0};
    std::vector<FoodTypeData> upgradeTogetherList;  // follow this item's upgrade level
    std::vector<int> FirstDetail;      // entry L-1: sale price at level L
    std::vector<int> SecondDetail;     // a second per-level figure
    std::vector<int> PriceInCoins;     // entry L: coin price of the step L -> L+1
    std::vector<int> PriceInDiamonds;  // entry L: diamond price of that step

    ItemInfo() = default;
    // Copies the type and the four per-level lists; isNonUgradable and upgradeTogetherList
    // keep their defaults.
    ItemInfo(const ItemInfo& cloneFrom);
    ItemInfo& operator=(const ItemInfo&) = delete;

    void ReadJson(const JsonCodec::Json& json);
};
