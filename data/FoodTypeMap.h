#pragma once
// A map's food types and their template names ("Data/Map{0:D2}/FoodTypeMap").
#include <memory>
#include <vector>

#include "data/FoodTypeEntry.h"
#include "data/JsonCodec.h"

class FoodTypeMap {
public:
    std::vector<std::shared_ptr<FoodTypeEntry>> foodTypeEntries;

    // A copy of the array holding the same entries.
    void Clone(const FoodTypeMap& cloneFrom) { foodTypeEntries = cloneFrom.foodTypeEntries; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "foodTypeEntries", foodTypeEntries); }
};
