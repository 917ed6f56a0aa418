/*
 * Builds and stores a map's upgrade levels. Both constructors end in FillUpgradeValues, which
 * takes the type names from the map's content tables and adds the missing ones, then applies the
 * slot start levels. XML and JSON carry the same dictionary under different names.
 */
#include "data/UpgradeInfo.h"

#include <algorithm>

#include "data/ContentLoader.h"
#include "data/FoodTypeMap.h"
#include "data/InteriorTypeMap.h"
#include "data/SlotTypeMap.h"
#include "data/SlotUpgradeStartMap.h"
#include "data/XmlCodec.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

namespace {

// Map 3 with table SlotTypeMap gives the path Data/Map03/SlotTypeMap. A failed load is logged and
// returns null, and the caller then skips that table alone.
template <class T>
const T* LoadTable(int mapID, const char* table) {
    std::string error;
    const T* loaded = ContentLoader::Load<T>(engine::Format("Data/Map{0:D2}/{1}", mapID, table), &error);
    if (!loaded) engine::Log::Error("UpgradeInfo: " + error);
    return loaded;
}

}  // namespace

UpgradeInfo::UpgradeInfo(int mapID, int upgradeLevel) : UpgradeValues(Values()) {
    FillUpgradeValues(mapID, upgradeLevel);
}

UpgradeInfo::UpgradeInfo(int mapID, const UpgradeInfo& cloneFrom)
    : UpgradeValues(cloneFrom.UpgradeValues ? *cloneFrom.UpgradeValues : Values()) {
    FillUpgradeValues(mapID, 1);
}

void UpgradeInfo::FillUpgradeValues(int mapID, int upgradeLevel) {
    if (!UpgradeValues) UpgradeValues.emplace();
    Values& values = *UpgradeValues;
    if (const auto* foods = LoadTable<FoodTypeMap>(mapID, "FoodTypeMap"))
        for (const auto& entry : foods->foodTypeEntries)
            if (entry) values.Add(entry->foodData.ToString(), upgradeLevel);
    if (const auto* slots = LoadTable<SlotTypeMap>(mapID, "SlotTypeMap"))
        for (const auto& entry : slots->slotTypeEntries)
            if (entry) values.Add(ToString(entry->slotType), upgradeLevel);
    if (const auto* interiors = LoadTable<InteriorTypeMap>(mapID, "InteriorTypeMap"))
        for (const auto& entry : interiors->interiorTypeEntries)
            if (entry) values.Add(ToString(entry->interiorItemType), upgradeLevel);
    // Must follow the slot loop, since Find only raises keys already in the dictionary. With a
    // start level of 3, a saved 2 becomes 3 and a saved 5 stays 5.
    if (const auto* starts = LoadTable<SlotUpgradeStartMap>(mapID, "SlotUpgradeStartMap")) {
        for (const auto& entry : starts->slotUpgradeEntries) {
            if (!entry) continue;
            if (int* level = values.Find(ToString(entry->slotType))) *level = std::max(*level, entry->slotStartId);
        }
    }
}

int UpgradeInfo::GetLevel(const std::string& key) const {
    if (!UpgradeValues) return 0;
    const int* level = UpgradeValues->Find(key);
    return level ? *level : 0;
}

void UpgradeInfo::WriteXml(pugi::xml_node e) const { XmlCodec::WriteElement(e, "UpgradeValues", UpgradeValues); }

void UpgradeInfo::ReadXml(pugi::xml_node e) { XmlCodec::ReadField(e, "UpgradeValues", UpgradeValues); }

JsonCodec::Json UpgradeInfo::ToJson() const {
    JsonCodec::Json j = JsonCodec::Json::object();
    // The short key must match the one in ReadJson, or saved levels would not be found again.
    j["upgV"] = JsonCodec::Write(UpgradeValues);
    return j;
}

void UpgradeInfo::ReadJson(const JsonCodec::Json& j) { JsonCodec::ReadField(j, "upgV", UpgradeValues); }
