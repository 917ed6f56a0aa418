#pragma once
// The saved state of one achievement or mission list, stored as XML under
// "Achievement_" + list name and carried in the cloud record as JSON "data".
#include <vector>

#include <pugixml.hpp>

#include "data/Achievement.h"
#include "data/JsonCodec.h"
#include "data/XmlCodec.h"

class AchievementContainer {
public:
    static constexpr const char* XmlTypeName = "AchievementContainer";

    std::vector<Achievement> data;

    bool operator==(const AchievementContainer&) const = default;

    void WriteXml(pugi::xml_node e) const { XmlCodec::WriteElement(e, "AchievementContainer", data); }
    void ReadXml(pugi::xml_node e) { XmlCodec::ReadField(e, "AchievementContainer", data); }
    JsonCodec::Json ToJson() const { return JsonCodec::Json{{"data", JsonCodec::Write(data)}}; }
    void ReadJson(const JsonCodec::Json& j) { JsonCodec::ReadField(j, "data", data); }
};
