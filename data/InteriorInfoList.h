#pragma once
// A map's interior upgrades ("Data/{0}/InteriorInfoList" with the map's data folder).
#include <memory>
#include <vector>

#include "data/InteriorInfo.h"
#include "data/JsonCodec.h"

class InteriorInfoList {
public:
    std::vector<std::shared_ptr<InteriorInfo>> InteriorInfos;

    // A new list holding the same rows.
    void Clone(const InteriorInfoList& cloneFrom) { InteriorInfos = cloneFrom.InteriorInfos; }

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadRequired(json, "InteriorInfos", InteriorInfos); }
};
