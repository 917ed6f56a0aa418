#pragma once
// A slot type and its template and picture name.
#include <string>

#include "data/JsonCodec.h"
#include "data/SlotType.h"

class SlotTypeEntry {
public:
    ::SlotType slotType = ::SlotType::None;
    std::string slotName;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "slotType", slotType);
        JsonCodec::ReadRequired(json, "slotName", slotName);
    }
};
