/*
 * Holds the wheel's slices as shared pointers, filled from one required array.
 */
#pragma once
// The fortune wheel's slices ("Data/Common/PrizeList").
#include <memory>
#include <vector>

#include "data/JsonCodec.h"
#include "data/Prize.h"

class PrizeList {
public:
    std::vector<std::shared_ptr<Prize>> listOfPrizes;

    // Shallow copy: both lists then share the same Prize objects.
    void Clone(const PrizeList& cloneFrom) { listOfPrizes = cloneFrom.listOfPrizes; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "listOfPrizes", listOfPrizes); }
};
