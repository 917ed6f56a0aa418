#pragma once
// The lowest upgrade level a slot's saved level may have.
#include "data/JsonCodec.h"
#include "data/SlotType.h"

class SlotUpgradeStartInfo {
public:
    ::SlotType slotType = ::SlotType::None;
    int slotStartId = 0;

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "slotType", slotType);
        JsonCodec::ReadRequired(json, "slotStartId", slotStartId);
    }
};
