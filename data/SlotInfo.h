#pragma once
// Content row of one upgradable machine slot: machine count and preparation seconds per level.
#include <vector>

#include "data/JsonCodec.h"
#include "data/SlotType.h"

class SlotInfo {
public:
    ::SlotType SlotType = ::SlotType::None;
    std::vector<int> FirstDetail;      // entry L-1: active machines (taps for TapBoard_0) at level L
    std::vector<int> SecondDetail;     // entry L-1: preparation or cooking seconds at level L
    std::vector<int> PriceInCoins;     // entry L: coin price of the step L -> L+1
    std::vector<int> PriceInDiamonds;  // entry L: diamond price of that step

    void ReadJson(const JsonCodec::Json& json);
};
