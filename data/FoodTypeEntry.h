#pragma once
// A food type and the base name of its template objects and pool.
#include <string>

#include "data/FoodTypeData.h"
#include "data/JsonCodec.h"

class FoodTypeEntry {
public:
    std::string prefabName;
    FoodTypeData foodData;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "prefabName", prefabName);
        JsonCodec::ReadRequired(json, "foodData", foodData);
    }
};
