#pragma once
// A map's best stars per level (0-based) and the play counts toward stars. The play counts
// never leave the device.
#include <vector>

#include <pugixml.hpp>

#include "data/JsonCodec.h"

class LevelUnlockInfo {
public:
    static constexpr const char* XmlTypeName = "LevelUnlockInfo";

    std::vector<int> LevelStars;
    std::vector<int> PlayCountForStar;

    LevelUnlockInfo() : LevelUnlockInfo(40) {}
    explicit LevelUnlockInfo(int levelCount)
        : LevelStars(static_cast<size_t>(levelCount > 0 ? levelCount : 0), 0),
          PlayCountForStar(static_cast<size_t>(levelCount > 0 ? levelCount : 0), 0) {}

    bool operator==(const LevelUnlockInfo&) const = default;

    void WriteXml(pugi::xml_node element) const;
    void ReadXml(pugi::xml_node element);
    JsonCodec::Json ToJson() const;  // without PlayCountForStar
    void ReadJson(const JsonCodec::Json& json);
};
