#pragma once
// One goal or daily-mission slot. Only id, current value, key and status are saved; the rest
// (required value, rule, message, rewards) comes from the list's content each time it loads.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "data/EnumNames.h"
#include "data/EnumParser.h"
#include "data/JsonCodec.h"
#include "data/MoneyType.h"
#include "data/Reward.h"
#include "data/UpdateStrategy.h"
#include "data/XmlCodec.h"

class Achievement {
public:
    static constexpr const char* XmlTypeName = "Achievement";

    enum class Status : int32_t { UNACCOMPLISHED = 0, ACCOMPLISHED = 1, CLAIMED = 2 };
    using Progress = UpdateStrategy::Progress;
    // What a claim pays: each currency once, in the order of the reward list.
    using RewardTable = std::vector<std::pair<MoneyType, int>>;

    std::optional<std::string> id;
    int currentValue = 0;
    std::optional<std::string> key;
    int requiredValue = 0;
    UpdateStrategy::Strategy strategy = UpdateStrategy::Strategy::NONINCREMENTAL;
    Status status = Status::UNACCOMPLISHED;
    std::optional<std::string> messageKey;
    std::vector<std::string> messageParameters;  // the values of {1}, {2}...; {0} is the required value
    std::optional<std::vector<Reward>> rewards;
    // Built on the first update; copies build their own.
    std::shared_ptr<const UpdateStrategy> updateStrategy;

    Achievement() = default;
    explicit Achievement(std::string id) : id(std::move(id)) {}

    // Everything but the rule object.
    bool operator==(const Achievement& other) const;

    // Makes this record a copy of source: identity, progress, rule, message and rewards (a source
    // without rewards gives a copy with one reward of 0 coins; the source stays as it is).
    void Clone(const Achievement& source);
    // A new record with only id, progress, key, required value, rule and status.
    Achievement Clone() const;

    // Builds the rule when there is none (std::invalid_argument for an unknown rule), then runs it.
    void UpdateStatus(const Progress& status);
    bool IsAchieved() const { return currentValue >= requiredValue; }
    // The translated goal text, or the id when the message has no translation.
    std::string GetMessage() const;
    // Two rewards of one currency are a fault of the content: the second is logged and skipped.
    RewardTable GetRewards() const;

    void WriteXml(pugi::xml_node e) const;
    void ReadXml(pugi::xml_node e);
    JsonCodec::Json ToJson() const;
    void ReadJson(const JsonCodec::Json& j);
};

template <>
struct EnumNames<Achievement::Status> {
    using E = Achievement::Status;
    static constexpr std::array<std::pair<E, std::string_view>, 3> entries{{
        {E::UNACCOMPLISHED, "UNACCOMPLISHED"},
        {E::ACCOMPLISHED, "ACCOMPLISHED"},
        {E::CLAIMED, "CLAIMED"},
    }};
};

inline void Achievement::WriteXml(pugi::xml_node e) const {
    XmlCodec::WriteElement(e, "id", id);
    XmlCodec::WriteElement(e, "current", currentValue);
    XmlCodec::WriteElement(e, "key", key);
    XmlCodec::WriteElement(e, "status", ToString(status));
}

inline void Achievement::ReadXml(pugi::xml_node e) {
    XmlCodec::ReadField(e, "id", id);
    XmlCodec::ReadField(e, "current", currentValue);
    XmlCodec::ReadField(e, "key", key);
    if (pugi::xml_node s = e.child("status")) {
        std::string text = XmlCodec::Text(s);
        bool known = false;
        for (const auto& [value, name] : EnumNames<Status>::entries)
            if (name == text) status = value, known = true;
        if (!known) throw XmlCodec::ReadError("status holds no valid value: \"" + text + "\"");
    }
}

inline JsonCodec::Json Achievement::ToJson() const {
    JsonCodec::Json j = JsonCodec::Json::object();
    j["id"] = JsonCodec::Write(id);
    j["val"] = currentValue;
    j["key"] = JsonCodec::Write(key);
    j["stat"] = static_cast<int>(status);
    return j;
}

inline void Achievement::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadField(j, "id", id);
    JsonCodec::ReadField(j, "val", currentValue);
    JsonCodec::ReadField(j, "key", key);
    JsonCodec::ReadField(j, "stat", status);
}
