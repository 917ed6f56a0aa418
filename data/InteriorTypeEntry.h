#pragma once
// An interior type and its template and picture name.
#include <string>

#include "data/InteriorItemType.h"
#include "data/JsonCodec.h"

class InteriorTypeEntry {
public:
    InteriorItemType interiorItemType = InteriorItemType::None;
    std::string interiorName;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "interiorItemType", interiorItemType);
        JsonCodec::ReadRequired(json, "interiorName", interiorName);
    }
};
