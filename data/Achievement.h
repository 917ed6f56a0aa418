#pragma once
// One goal or daily-mission slot. Only id, current value, key and status are saved.
#include <cstdint>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "data/EnumNames.h"
#include "data/EnumParser.h"
#include "data/JsonCodec.h"
#include "data/XmlCodec.h"

class Achievement {
public:
    static constexpr const char* XmlTypeName = "Achievement";

    enum class Status : int32_t { UNACCOMPLISHED = 0, ACCOMPLISHED = 1, CLAIMED = 2 };

    std::optional<std::string> id;
    int currentValue = 0;
    std::optional<std::string> key;
    Status status = Status::UNACCOMPLISHED;

    Achievement() = default;
    explicit Achievement(std::string id) : id(std::move(id)) {}

    bool operator==(const Achievement&) const = default;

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
