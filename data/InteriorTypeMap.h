#pragma once
// A map's interior types and their template names ("Data/Map{0:D2}/InteriorTypeMap").
#include <memory>
#include <vector>

#include "data/InteriorTypeEntry.h"
#include "data/JsonCodec.h"

class InteriorTypeMap {
public:
    std::vector<std::shared_ptr<InteriorTypeEntry>> interiorTypeEntries;

    // A copy of the array holding the same entries.
    void Clone(const InteriorTypeMap& cloneFrom) { interiorTypeEntries = cloneFrom.interiorTypeEntries; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "interiorTypeEntries", interiorTypeEntries); }
};
