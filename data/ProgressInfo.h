#pragma once
// The player's cross-map progress, saved under "ProgressInfo" and carried in the cloud record.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/JsonCodec.h"
#include "engine/util/DateTime.h"

class ProgressInfo {
public:
    static constexpr const char* XmlTypeName = "ProgressInfo";

    std::vector<int> CompletedLevelCounts;  // entry m-1: levels of map m with at least one star
    std::vector<int> TotalStarCounts;       // entry m-1: stars earned in map m
    engine::DateTime appStartDate;          // local time the record was first made
    int PlayCountForExp = 0;
    std::string ReferrerID;
    bool isPurchaser = false;

    // Arrays of CommonDataManager::TOTAL_MAP_COUNT zeros.
    ProgressInfo();
    explicit ProgressInfo(int mapCount);

    bool operator==(const ProgressInfo&) const;

    // The install date as analytics reports it: "{0:D4}{1:D2}{2:D2}" of appStartDate (20240315).
    std::string InstallTimeText() const;

    void WriteXml(pugi::xml_node element) const;
    void ReadXml(pugi::xml_node element);
    JsonCodec::Json ToJson() const;
    void ReadJson(const JsonCodec::Json& json);
};
