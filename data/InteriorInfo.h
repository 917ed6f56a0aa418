#pragma once
// Content row of one interior upgrade: its bonus per level, added by the family of ItemType.
#include <vector>

#include "data/InteriorItemType.h"
#include "data/JsonCodec.h"

class InteriorInfo {
public:
    InteriorItemType ItemType = InteriorItemType::None;
    std::vector<int> FirstDetail;      // entry L-1: the bonus at level L
    std::vector<int> SecondDetail;     // a second per-level figure for the upgrade screen
    std::vector<int> PriceInCoins;     // entry L: coin price of the step L -> L+1
    std::vector<int> PriceInDiamonds;  // entry L: diamond price of that step

    void ReadJson(const JsonCodec::Json& json);
};
