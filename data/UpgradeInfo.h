#pragma once
// A map's saved upgrade levels (from 1) keyed by the text of a food type ("Food_3"), the name
// of a slot type ("Fryer_1") or the name of an interior type ("LevelTime_2").
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "data/JsonCodec.h"
#include "data/SerializableDictionary.h"

class UpgradeInfo {
public:
    static constexpr const char* XmlTypeName = "UpgradeInfo";
    using Values = SerializableDictionary<std::string, int>;

    std::optional<Values> UpgradeValues;

    // No dictionary (what a read starts from).
    UpgradeInfo() = default;
    // Every food, slot and interior type of the map at upgradeLevel, slot start levels applied.
    UpgradeInfo(int mapID, int upgradeLevel);
    // cloneFrom's levels, then the map's missing types at 1 and slot start levels applied.
    UpgradeInfo(int mapID, const UpgradeInfo& cloneFrom);

    // Adds the map's types that are not keys yet at upgradeLevel, then raises each slot of the
    // map's start table to its start level. Never lowers a level.
    void FillUpgradeValues(int mapID, int upgradeLevel);

    // The level under the key, or 0 when there is none.
    int GetLevel(const std::string& key) const;

    bool operator==(const UpgradeInfo&) const = default;

    void WriteXml(pugi::xml_node element) const;
    void ReadXml(pugi::xml_node element);
    JsonCodec::Json ToJson() const;
    void ReadJson(const JsonCodec::Json& json);
};
