#pragma once
// One player record of the cloud store, held in memory, as typed getters and setters.
// Keyed setters add one entry per key and answer false (changing nothing) for a key that was
// already added. The summary getters answer none when the record holds no well-formed summary
// (four numbers); record getters answer none when the stored value cannot be read.
#include <memory>
#include <optional>
#include <string>

#include "data/AchievementContainer.h"
#include "data/DailyBonusInfo.h"
#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/ProgressInfo.h"
#include "data/UpgradeInfo.h"

class IStorageData {
public:
    virtual ~IStorageData() = default;

    virtual bool HasProgressInfo() const = 0;
    virtual bool HasLevelUnlockInfo(const std::string& mapID) const = 0;
    virtual bool HasUpgradeInfo(const std::string& mapID) const = 0;
    virtual bool HasMapInfo(const std::string& mapID) const = 0;
    virtual bool HasAchievements(const std::string& listname) const = 0;
    virtual bool HasMissionIndex(const std::string& mapID) const = 0;
    virtual bool HasDailyBonusInfo() const = 0;

    virtual void SetDailyBonusInfo(const DailyBonusInfo& dailyBonusInfo) = 0;
    virtual void SetDeviceID(const std::string& id) = 0;
    virtual void SetExpPoints(int expPoints) = 0;
    virtual void SetExpLevels(int expLevels) = 0;
    virtual void SetCoins(int coins) = 0;
    virtual void SetDiamond(int diamond) = 0;
    virtual void SetProgressInfo(const ProgressInfo& progressInfo) = 0;

    virtual bool SetMapPurchased(const std::string& mapID, bool purchased) = 0;
    virtual bool SetLevelUnlockInfo(const std::string& mapID, const LevelUnlockInfo& levelUnlockInfo) = 0;
    virtual bool SetUpgradeInfo(const std::string& mapID, const UpgradeInfo& upgradeInfo) = 0;
    virtual bool SetMapInfo(const std::string& mapID, const MapInfo& mapInfo) = 0;
    virtual bool AddAchievements(const std::string& listname, const AchievementContainer& container) = 0;
    virtual bool SetLastMissionIndex(const std::string& randomMap, int lastIndex) = 0;
    // Adds the count to the record's daily-mission count.
    virtual void SetDailyMissionCount(int count) = 0;

    virtual std::shared_ptr<DailyBonusInfo> GetDailyBonusInfo() const = 0;
    virtual std::optional<std::string> GetDeviceID() const = 0;
    virtual std::optional<int> GetExpPoints() const = 0;
    virtual std::optional<int> GetExpLevels() const = 0;
    virtual std::optional<int> GetCoins() const = 0;
    virtual std::optional<int> GetDiamond() const = 0;
    virtual bool GetMapPurchased(const std::string& mapID) const = 0;  // false without an entry
    virtual int GetDailyMissionCount() const = 0;
    virtual int GetLastMissionIndex(const std::string& randomMap) const = 0;

    virtual std::shared_ptr<MapInfo> GetMapInfo(const std::string& mapID) const = 0;
    virtual std::shared_ptr<UpgradeInfo> GetUpgradeInfo(const std::string& mapID) const = 0;
    virtual std::shared_ptr<ProgressInfo> GetProgressInfo() const = 0;
    virtual std::shared_ptr<LevelUnlockInfo> GetLevelUnlockInfo(const std::string& mapID) const = 0;
    virtual std::shared_ptr<AchievementContainer> GetAchievements(const std::string& listname) const = 0;
};
