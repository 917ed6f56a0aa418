#pragma once
// Everything one map's kitchen reads: copies of the map's content tables, the map's saved
// records, lookup maps built from the type tables, and the chosen level.
#include <memory>
#include <string>
#include <unordered_map>

#include "data/FoodTypeData.h"
#include "data/InteriorInfoList.h"
#include "data/InteriorItemType.h"
#include "data/ItemInfoList.h"
#include "data/LevelBasedInfoItem.h"
#include "data/LevelInfo.h"
#include "data/LevelInfoList.h"
#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/SlotInfoList.h"
#include "data/SlotType.h"
#include "data/UpgradeInfo.h"

class DataManager {
public:
    std::shared_ptr<::UpgradeInfo> upgradeInfo;
    std::shared_ptr<::MapInfo> mapInfo;  // version "main"
    std::shared_ptr<::LevelInfo> levelInfo;  // none until SetLevelInfo
    std::shared_ptr<::ItemInfoList> itemInfoList;
    std::shared_ptr<::SlotInfoList> slotInfoList;
    std::shared_ptr<::InteriorInfoList> interiorInfoList;
    std::shared_ptr<::LevelUnlockInfo> levelUnlockInfo;
    std::unordered_map<FoodTypeData, std::shared_ptr<LevelBasedInfoItem>> levelBasedUpgradeMap;
    std::unordered_map<SlotType, int> slotLevelBasedUpgradeMap;
    std::unordered_map<FoodTypeData, std::string> foodTypeMap;
    std::unordered_map<SlotType, std::string> slotTypeMap;
    std::unordered_map<InteriorItemType, std::string> interiorTypeMap;
    std::shared_ptr<::LevelInfoList> levelInfoList;

    const std::shared_ptr<::UpgradeInfo>& UpgradeInfo() const { return upgradeInfo; }
    const std::shared_ptr<::MapInfo>& MapInfo() const { return mapInfo; }
    const std::shared_ptr<::LevelInfo>& LevelInfo() const { return levelInfo; }
    const std::shared_ptr<::ItemInfoList>& ItemInfoList() const { return itemInfoList; }
    const std::shared_ptr<::SlotInfoList>& SlotInfoList() const { return slotInfoList; }
    const std::shared_ptr<::InteriorInfoList>& InteriorInfoList() const { return interiorInfoList; }
    const std::shared_ptr<::LevelUnlockInfo>& LevelUnlockInfo() const { return levelUnlockInfo; }
    void SetLevelUnlockInfo(std::shared_ptr<::LevelUnlockInfo> value) { levelUnlockInfo = std::move(value); }
    const auto& LevelBasedUpgradeMap() const { return levelBasedUpgradeMap; }
    const auto& SlotLevelBasedUpgradeMap() const { return slotLevelBasedUpgradeMap; }
    const auto& FoodTypeMap() const { return foodTypeMap; }
    const auto& SlotTypeMap() const { return slotTypeMap; }
    const auto& InteriorTypeMap() const { return interiorTypeMap; }
    const std::shared_ptr<::LevelInfoList>& LevelInfoList() const { return levelInfoList; }

    // Loads everything for map mapID (1 to 21). A missing or malformed table fails the whole
    // load with one error line naming the file and the field; nothing is read or saved then.
    bool SetTheData(int mapID);
    // The item, slot, interior and level tables, from "Map{0:D2}_Test" for maps 1, 6 and 9
    // while the "general" section is enabled with test variant 1.
    bool SetMapDynamicsData(int mapID);
    // Chooses level levelID (0-based); out of range logs and keeps the previous level.
    void SetLevelInfo(int levelID);

    // The template name of the type; empty when the map has none.
    std::string GetFoodTypeString(FoodTypeData foodType) const;
    std::string GetSlotTypeString(SlotType slotType) const;
    std::string GetInteriorItemTypeString(InteriorItemType interiorItemType) const;

    // The first level with no star yet; the last level when every level has a star.
    int GetLastUnlockedLevelId() const;
    // A fresh read of the map's saved upgrade levels (none when absent or unreadable).
    void ChangeUpgradeInfo(int mapID);

    // The folder of the four test-switchable tables: "Map{0:D2}" or "Map{0:D2}_Test".
    static std::string DynamicDataFolder(int mapID);

private:
    bool CheckTables(int mapID) const;
};
