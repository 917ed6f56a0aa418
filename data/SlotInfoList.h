#pragma once
// A map's machine slots ("Data/{0}/SlotInfoList" with the map's data folder).
#include <memory>
#include <vector>

#include "data/SlotInfo.h"
#include "data/JsonCodec.h"

class SlotInfoList {
public:
    std::vector<std::shared_ptr<SlotInfo>> SlotInfos;

    // A new list holding the same rows.
    void Clone(const SlotInfoList& cloneFrom) { SlotInfos = cloneFrom.SlotInfos; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "SlotInfos", SlotInfos); }
};
