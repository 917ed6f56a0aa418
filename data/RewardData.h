#pragma once
// A gift between friends, as the cloud keeps it: its type ("trade") and the other friend's cloud
// user id (the receiver in a sent record, the sender in a received one).
#include <string>

#include "data/JsonCodec.h"
#include "data/XmlCodec.h"

class RewardData {
public:
    static constexpr const char* XmlTypeName = "RewardData";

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
    // The saved copy of the received gifts: <type> and <ftuid>.
    void WriteXml(pugi::xml_node element) const {
        XmlCodec::WriteElement(element, "type", type);
        XmlCodec::WriteElement(element, "ftuid", ftuid);
    }
    void ReadXml(pugi::xml_node element) {
        XmlCodec::ReadField(element, "type", type);
        XmlCodec::ReadField(element, "ftuid", ftuid);
    }
};
