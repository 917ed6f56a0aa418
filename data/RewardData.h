#pragma once
// A gift between friends, as the cloud keeps it: its type ("trade") and the other friend's cloud
// user id (the receiver in a sent record, the sender in a received one).
#include <string>

#include "data/JsonCodec.h"

class RewardData {
public:
    std::string type;
    std::string ftuid;

    RewardData() = default;
    RewardData(std::string fromtouid, std::string type) : type(std::move(type)), ftuid(std::move(fromtouid)) {}

    bool operator==(const RewardData&) const = default;

    // {"type": ..., "ftuid": ...}, in this order.
    JsonCodec::Json ToJson() const { return JsonCodec::Json{{"type", type}, {"ftuid", ftuid}}; }
    void ReadJson(const JsonCodec::Json& json) {
        JsonCodec::ReadRequired(json, "type", type);
        JsonCodec::ReadRequired(json, "ftuid", ftuid);
    }
};
