#pragma once
// The cloud form of the daily bonus: the claim time in Unix seconds and the day index.
#include <cstdint>

#include "data/EpochTimeConverter.h"
#include "data/JsonCodec.h"

class DailyBonusInfo {
public:
    int64_t bonusEpochTime = 0;  // "bDate"
    int bonusIndex = 0;          // "bIndx"

    DailyBonusInfo() = default;
    DailyBonusInfo(const engine::DateTime& dateTime, int index)
        : bonusEpochTime(EpochTimeConverter::ToUnixTime(dateTime)), bonusIndex(index) {}

    bool operator==(const DailyBonusInfo&) const = default;

    JsonCodec::Json ToJson() const { return JsonCodec::Json{{"bDate", bonusEpochTime}, {"bIndx", bonusIndex}}; }
    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "bDate", bonusEpochTime);
        JsonCodec::ReadRequired(json, "bIndx", bonusIndex);
    }
};
