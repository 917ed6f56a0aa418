#pragma once
// The saved state of one achievement or mission list, stored as XML under
// "Achievement_" + list name and carried in the cloud record as JSON "data".
#include <string>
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

    // A container holding a copy (Achievement::Clone(source)) of each record, in order.
    static AchievementContainer Create(const std::vector<Achievement>& records) {
        AchievementContainer container;
        container.data.resize(records.size());
        for (size_t i = 0; i < records.size(); ++i) container.data[i].Clone(records[i]);
        return container;
    }
    // The first record with that id, or none.
    Achievement* GetAchievementByID(const std::string& id) {
        for (Achievement& record : data)
            if (record.id == id) return &record;
        return nullptr;
    }
    const Achievement* GetAchievementByID(const std::string& id) const {
        return const_cast<AchievementContainer*>(this)->GetAchievementByID(id);
    }

    void WriteXml(pugi::xml_node e) const { XmlCodec::WriteElement(e, "AchievementContainer", data); }
    void ReadXml(pugi::xml_node e) { XmlCodec::ReadField(e, "AchievementContainer", data); }
    JsonCodec::Json ToJson() const { return JsonCodec::Json{{"data", JsonCodec::Write(data)}}; }
    void ReadJson(const JsonCodec::Json& j) { JsonCodec::ReadField(j, "data", data); }
};
