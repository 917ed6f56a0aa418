/*
 * Prepares one map: SetTheData checks that the map's ten tables load, then reads or creates its
 * saved records and builds the lookups from type to name or value. SetMapDynamicsData swaps in the
 * item, slot, interior and level tables as one group; it runs midway because new map and unlock
 * records are sized by the level count. SetLevelInfo picks a level from the loaded list, so it
 * needs a map load before it.
 */
#include "data/DataManager.h"

#include "data/ContentLoader.h"
#include "data/FoodTypeMap.h"
#include "data/InteriorTypeMap.h"
#include "data/LevelBasedUpgradeInfo.h"
#include "data/SaveManager.h"
#include "data/ServiceLink.h"
#include "data/SlotLevelBasedUpgradeInfo.h"
#include "data/SlotTypeMap.h"
#include "data/SlotUpgradeStartMap.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

namespace {

// D2 pads the map number to two digits: map 3 with FoodTypeMap gives Data/Map03/FoodTypeMap.
std::string PlainTable(int mapID, const char* table) { return engine::Format("Data/Map{0:D2}/{1}", mapID, table); }

// For map 6 with test variant 1 this gives a path such as Data/Map06_Test/ItemInfoList.
std::string DynamicTable(int mapID, const char* table) {
    return "Data/" + DataManager::DynamicDataFolder(mapID) + "/" + table;
}

template <class T>
bool Check(const std::string& path, std::string& error) {
    return error.empty() && (ContentLoader::Load<T>(path, &error) != nullptr);
}

// Adds each key once; a type listed twice keeps its first entry.
template <class Map, class Key, class Value>
void AddOnce(Map& map, const Key& key, Value value, const std::string& table, const std::string& keyText) {
    // emplace leaves an existing entry alone and returns false in second, which is how a repeated
    // key is noticed.
    if (!map.emplace(key, std::move(value)).second)
        engine::Log::Warning("DataManager: " + table + " lists " + keyText + " twice; the first entry is kept");
}

}  // namespace

std::string DataManager::DynamicDataFolder(int mapID) {
    std::string folder = SaveManager::MapText(mapID);
    if (ServiceLink::ContentTestVariant() == 1 && (mapID == 1 || mapID == 6 || mapID == 9))
        folder += "_Test";
    return folder;
}

bool DataManager::CheckTables(int mapID) const {
    std::string error;
    // The chain stops at the first table that fails, so error holds that table's line and later
    // ones are not tried.
    bool ok = Check<::ItemInfoList>(DynamicTable(mapID, "ItemInfoList"), error) &&
              Check<::SlotInfoList>(DynamicTable(mapID, "SlotInfoList"), error) &&
              Check<::InteriorInfoList>(DynamicTable(mapID, "InteriorInfoList"), error) &&
              Check<::LevelInfoList>(DynamicTable(mapID, "LevelInfoList"), error) &&
              Check<LevelBasedUpgradeInfo>(PlainTable(mapID, "LevelBasedUpgradables"), error) &&
              Check<SlotLevelBasedUpgradeInfo>(PlainTable(mapID, "SlotLevelBasedUpgradables"), error) &&
              Check<::FoodTypeMap>(PlainTable(mapID, "FoodTypeMap"), error) &&
              Check<::SlotTypeMap>(PlainTable(mapID, "SlotTypeMap"), error) &&
              Check<::InteriorTypeMap>(PlainTable(mapID, "InteriorTypeMap"), error) &&
              Check<SlotUpgradeStartMap>(PlainTable(mapID, "SlotUpgradeStartMap"), error);
    if (!ok) engine::Log::Error(engine::Format("DataManager: cannot load map {0}: {1}", mapID, error));
    return ok;
}

bool DataManager::SetTheData(int mapID) {
    // The check comes before any member is changed, so when it fails the previous map's data stays
    // in place.
    if (!CheckTables(mapID)) return false;
    const std::string mapText = SaveManager::MapText(mapID);
    // The named object lives until the function returns and so spans the record saves below.
    SaveManager::Step mapRecords;  // the map's records are completed together

    std::shared_ptr<::UpgradeInfo> saved = SaveManager::GetMapUpgradeInfo(mapText);
    // A saved record is rebuilt through the constructor and a missing one starts fresh; either
    // result is written back next.
    upgradeInfo = saved ? std::make_shared<::UpgradeInfo>(mapID, *saved) : std::make_shared<::UpgradeInfo>(mapID, 1);
    SaveManager::SaveMapUpgradeInfo(mapText, *upgradeInfo);

    // Must run before the level count is taken, since that count sizes a new map or unlock record.
    SetMapDynamicsData(mapID);
    const int levelCount = levelInfoList ? static_cast<int>(levelInfoList->LevelList.size()) : 0;

    mapInfo = SaveManager::GetMapInfo(mapText, "main");
    if (!mapInfo) {
        mapInfo = std::make_shared<::MapInfo>(levelCount);
        SaveManager::SaveMapInfo(mapText, "main", *mapInfo);
    }
    levelUnlockInfo = SaveManager::GetLevelUnlockInfo(mapText);
    if (!levelUnlockInfo) {
        levelUnlockInfo = std::make_shared<::LevelUnlockInfo>(levelCount);
        SaveManager::SaveLevelUnlockInfo(mapText, *levelUnlockInfo);
    }

    const std::string levelBasedPath = PlainTable(mapID, "LevelBasedUpgradables");
    // AddOnce keeps existing keys, so without clearing, the previous map's entries would win over
    // this map's.
    levelBasedUpgradeMap.clear();
    // The table copy is gone after this statement; the shared pointers in the map keep the added
    // rows alive.
    if (auto table = ContentLoader::Copy<LevelBasedUpgradeInfo>(levelBasedPath))
        for (const auto& row : table->LevelBasedItems)
            if (row) AddOnce(levelBasedUpgradeMap, row->ItemType, row, levelBasedPath, row->ItemType.ToString());

    const std::string slotLevelBasedPath = PlainTable(mapID, "SlotLevelBasedUpgradables");
    slotLevelBasedUpgradeMap.clear();
    if (auto table = ContentLoader::Copy<SlotLevelBasedUpgradeInfo>(slotLevelBasedPath))
        for (const auto& row : table->LevelBasedItems)
            if (row)
                AddOnce(slotLevelBasedUpgradeMap, row->LevelBasedItemName, row->itemValue, slotLevelBasedPath,
                        ToString(row->LevelBasedItemName));

    const std::string foodPath = PlainTable(mapID, "FoodTypeMap");
    foodTypeMap.clear();
    if (auto table = ContentLoader::Copy<::FoodTypeMap>(foodPath))
        for (const auto& entry : table->foodTypeEntries)
            if (entry) AddOnce(foodTypeMap, entry->foodData, entry->prefabName, foodPath, entry->foodData.ToString());

    const std::string slotPath = PlainTable(mapID, "SlotTypeMap");
    slotTypeMap.clear();
    if (auto table = ContentLoader::Copy<::SlotTypeMap>(slotPath))
        for (const auto& entry : table->slotTypeEntries)
            if (entry) AddOnce(slotTypeMap, entry->slotType, entry->slotName, slotPath, ToString(entry->slotType));

    const std::string interiorPath = PlainTable(mapID, "InteriorTypeMap");
    interiorTypeMap.clear();
    if (auto table = ContentLoader::Copy<::InteriorTypeMap>(interiorPath))
        for (const auto& entry : table->interiorTypeEntries)
            if (entry)
                AddOnce(interiorTypeMap, entry->interiorItemType, entry->interiorName, interiorPath,
                        ToString(entry->interiorItemType));
    return true;
}

bool DataManager::SetMapDynamicsData(int mapID) {
    std::string error;
    auto items = ContentLoader::Copy<::ItemInfoList>(DynamicTable(mapID, "ItemInfoList"), &error);
    // Once one copy fails, error is set and the remaining tables are skipped as null.
    auto slots = error.empty() ? ContentLoader::Copy<::SlotInfoList>(DynamicTable(mapID, "SlotInfoList"), &error) : nullptr;
    auto interiors = error.empty() ? ContentLoader::Copy<::InteriorInfoList>(DynamicTable(mapID, "InteriorInfoList"), &error) : nullptr;
    auto levels = error.empty() ? ContentLoader::Copy<::LevelInfoList>(DynamicTable(mapID, "LevelInfoList"), &error) : nullptr;
    if (!error.empty()) {
        engine::Log::Error(engine::Format("DataManager: cannot load map {0}: {1}", mapID, error));
        return false;
    }
    // Reached only when all four copies succeeded, so a failure leaves the previous four tables
    // together.
    itemInfoList = items;
    slotInfoList = slots;
    interiorInfoList = interiors;
    levelInfoList = levels;
    return true;
}

void DataManager::SetLevelInfo(int levelID) {
    if (levelInfoList && !levelInfoList->LevelList.empty() && levelID >= 0 &&
        levelID < static_cast<int>(levelInfoList->LevelList.size())) {
        // levelInfo shares the object in the list rather than copying it. With 40 levels, ids 0 to
        // 39 get here. Loading a map does not touch levelInfo, so choose the level again after a
        // load.
        levelInfo = levelInfoList->LevelList[static_cast<size_t>(levelID)];
        return;
    }
    engine::Log::Error("There is a problem with the LevelInfoList data - Level" + std::to_string(levelID));
}

std::string DataManager::GetFoodTypeString(FoodTypeData foodType) const {
    // find is used because operator[] would insert an empty entry and cannot be called on a const
    // map.
    auto it = foodTypeMap.find(foodType);
    return it == foodTypeMap.end() ? std::string() : it->second;
}

std::string DataManager::GetSlotTypeString(SlotType slotType) const {
    auto it = slotTypeMap.find(slotType);
    return it == slotTypeMap.end() ? std::string() : it->second;
}

std::string DataManager::GetInteriorItemTypeString(InteriorItemType interiorItemType) const {
    auto it = interiorTypeMap.find(interiorItemType);
    return it == interiorTypeMap.end() ? std::string() : it->second;
}

int DataManager::GetLastUnlockedLevelId() const {
    if (!levelUnlockInfo || levelUnlockInfo->LevelStars.empty()) {
        engine::Log::Error("DataManager: there are no level stars; level 0 is taken as the last unlocked");
        return 0;
    }
    const auto& stars = levelUnlockInfo->LevelStars;
    // Stars 3, 2, 0, 0 give level 2; a gap counts too, so 3, 0, 2 gives level 1.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i] < 1) return static_cast<int>(i);
    return static_cast<int>(stars.size()) - 1;
}

// Unlike SetTheData, this creates and saves nothing, so upgradeInfo can become null; code still
// holding the old pointer keeps the old object.
void DataManager::ChangeUpgradeInfo(int mapID) { upgradeInfo = SaveManager::GetMapUpgradeInfo(SaveManager::MapText(mapID)); }
