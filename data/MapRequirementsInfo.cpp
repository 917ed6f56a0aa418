/*
 * Keeps one shared table of map prices, required levels and multipliers and answers lookups by map
 * number. Instance hands out the held table, loading it through ContentLoader when there is none,
 * and SetInstance replaces it. The getters go through FindOrLog to the first matching row and fall
 * back to 1. Map names in text form are first turned into numbers by ConvertStringMapIDToInt.
 */
#include "data/MapRequirementsInfo.h"

#include <charconv>
#include <string>

#include "data/ContentLoader.h"
#include "engine/util/Log.h"

namespace {
// The static lives inside the function, so it is constructed on first use, whatever the start-up
// order of other globals.
std::shared_ptr<MapRequirementsInfo>& Held() {
    static std::shared_ptr<MapRequirementsInfo> table;
    return table;
}
}  // namespace

void MapRequirementsInfo::Modifier::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadRequired(j, "mapID", mapID);
    JsonCodec::ReadField(j, "RequiredXP", RequiredXP);
    JsonCodec::ReadField(j, "RequiredCoin", RequiredCoin);
    JsonCodec::ReadField(j, "RequiredDiamond", RequiredDiamond);
    JsonCodec::ReadField(j, "XPMultiplier", XPMultiplier);
}

void MapRequirementsInfo::ReadJson(const JsonCodec::Json& j) { JsonCodec::ReadRequired(j, "modifiers", modifiers); }

std::shared_ptr<MapRequirementsInfo> MapRequirementsInfo::Instance() {
    std::shared_ptr<MapRequirementsInfo>& held = Held();
    if (held) return held;
    std::string error;
    const MapRequirementsInfo* loaded = ContentLoader::Load<MapRequirementsInfo>("Data/Common/MapRequirementsInfo", &error);
    if (!loaded) {
        if (ContentLoader::IsMissing(error))
            engine::Log::Error("Missing file Resources/Data/Common/MapRequirementsInfo");
        else
            engine::Log::Error("MapRequirementsInfo: " + error);
        // Nothing is held after a failure, so the next call tries to load, and may log, again.
        return nullptr;
    }
    // The holder owns its own copy, so its lifetime does not depend on the table the loader
    // returned.
    held = std::make_shared<MapRequirementsInfo>(*loaded);
    return held;
}

// Passing null empties the holder, and the next Instance call loads the table anew. Callers still
// holding the old pointer keep the old table alive.
void MapRequirementsInfo::SetInstance(std::shared_ptr<MapRequirementsInfo> table) { Held() = std::move(table); }

// The result points into modifiers and is invalid once that list is changed or destroyed. It does
// not log, which lets IsMapUnderConstruction ask about unlisted maps quietly.
const MapRequirementsInfo::Modifier* MapRequirementsInfo::Find(int mapID) const {
    for (const Modifier& m : modifiers)
        if (m.mapID == mapID) return &m;
    return nullptr;
}

const MapRequirementsInfo::Modifier* MapRequirementsInfo::FindOrLog(int mapID) const {
    const Modifier* m = Find(mapID);
    if (!m) engine::Log::Error("MapID is NOT valid!");
    return m;
}

int MapRequirementsInfo::GetCoinByMapID(int mapID) const {
    const Modifier* m = FindOrLog(mapID);
    return m ? m->RequiredCoin : 1;
}

int MapRequirementsInfo::GetDiamondByMapID(int mapID) const {
    const Modifier* m = FindOrLog(mapID);
    return m ? m->RequiredDiamond : 1;
}

int MapRequirementsInfo::GetXpByMapID(int mapID) const {
    const Modifier* m = FindOrLog(mapID);
    return m ? m->RequiredXP : 1;
}

float MapRequirementsInfo::GetModifierByMapID(int mapID) const {
    const Modifier* m = FindOrLog(mapID);
    return m ? m->XPMultiplier : 1.0f;
}

int MapRequirementsInfo::ConvertStringMapIDToInt(std::string_view mapID) {
    size_t at = mapID.find("Map");
    if (at == std::string_view::npos) return 0;
    // Cuts out the first "Map" and joins what stands on either side, so "Map07" leaves "07" and
    // "7Map" leaves "7". The search is case-sensitive.
    std::string rest = std::string(mapID.substr(0, at)) + std::string(mapID.substr(at + 3));
    std::string_view digits = rest;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest must be one number that fits an int: "Map7b", "Map" alone and an overflowing
    // number all give 0.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}
