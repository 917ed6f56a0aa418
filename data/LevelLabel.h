#pragma once
// The name of a level in analytics and saved properties: "Map01_Level03" for level 3 (counted
// from 1) of map 1.
#include <string>

#include "engine/util/Format.h"

inline std::string LevelLabel(int mapID, int levelNumber) {
    return engine::Format("Map{0:D2}_Level{1:D2}", mapID, levelNumber);
}
