#pragma once
// A map's levels ("Data/{0}/LevelInfoList" with the map's data folder); level id = index.
#include <memory>
#include <vector>

#include "data/JsonCodec.h"
#include "data/LevelInfo.h"

class LevelInfoList {
public:
    int firstLevelToLastCustomerWaitTimeChange = 10;
    std::vector<std::shared_ptr<LevelInfo>> LevelList;

    // A new list holding the same rows; the wait-time number is not copied.
    void Clone(const LevelInfoList& cloneFrom) { LevelList = cloneFrom.LevelList; }

    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadField(json, "firstLevelToLastCustomerWaitTimeChange", firstLevelToLastCustomerWaitTimeChange);
        JsonCodec::ReadRequired(json, "LevelList", LevelList);
    }
};
