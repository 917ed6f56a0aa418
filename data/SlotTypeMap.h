#pragma once
// A map's slot types and their template names ("Data/Map{0:D2}/SlotTypeMap").
#include <memory>
#include <vector>

#include "data/SlotTypeEntry.h"
#include "data/JsonCodec.h"

class SlotTypeMap {
public:
    std::vector<std::shared_ptr<SlotTypeEntry>> slotTypeEntries;

    // A copy of the array holding the same entries.
    void Clone(const SlotTypeMap& cloneFrom) { slotTypeEntries = cloneFrom.slotTypeEntries; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "slotTypeEntries", slotTypeEntries); }
};
