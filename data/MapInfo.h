#pragma once
// A map's saved statistics, kept as version "main" (live) and "prev" (a snapshot).
#include <vector>

#include <pugixml.hpp>

#include "data/JsonCodec.h"

class MapInfo {
public:
    static constexpr const char* XmlTypeName = "MapInfo";

    int CompletedLevelCount = 0;
    int TotalStarCount = 0;
    std::vector<int> StarCountForLevels;  // entry k: levels whose best result is k stars
    int TotalServedCustomers = 0;
    int EarnedMoney = 0;
    int SpentCoinsToSlotUpgrade = 0;
    int SpentCoinsToItemUpgrade = 0;
    int SpentDiamondsToSlotUpgrade = 0;
    int SpentDiamondsToItemUpgrade = 0;
    int UpgradedSlotCount = 0;
    int UpgradedItemCount = 0;

    MapInfo() : MapInfo(40) {}
    explicit MapInfo(int levelCount) : StarCountForLevels{levelCount, 0, 0, 0} {}

    bool operator==(const MapInfo&) const = default;

    void WriteXml(pugi::xml_node element) const;
    void ReadXml(pugi::xml_node element);
    JsonCodec::Json ToJson() const;
    void ReadJson(const JsonCodec::Json& json);
};
