#pragma once
// Whether a map has content tables yet: maps that are still to come are passed over by the
// developer screens without an error.
#include <string>

#include "data/ContentLoader.h"
#include "data/DataManager.h"
#include "data/ItemInfoList.h"

class MapTables {
public:
    static bool Exist(int mapID) {
        std::string error;
        ContentLoader::Load<ItemInfoList>("Data/" + DataManager::DynamicDataFolder(mapID) + "/ItemInfoList", &error);
        return !ContentLoader::IsMissing(error);
    }
};
