#include "data/CloudPacking.h"

#include <memory>
#include <vector>

#include "data/AchievementContainer.h"
#include "data/CommonDataManager.h"
#include "data/DailyBonusInfo.h"
#include "data/EpochTimeConverter.h"
#include "data/IStorageData.h"
#include "data/ServiceLink.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"

using engine::DateTime;
using engine::Log;

namespace {

std::shared_ptr<AchievementContainer> ReadList(const std::string& listname) {
    std::string text = SaveManager::GetAchievements(listname);
    auto container = StringSerializer::DeserializeObject<AchievementContainer>(text);
    if (!container) Log::Error("SaveManager: the saved list " + listname + " is unreadable and is left out");
    return container;
}

}  // namespace

// ---------------------------------------------------------------- packing

void SaveManager::CloudPacking::Pack(IStorageData& record) {
    PackSummary(record);
    PackLists(record);
    for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map) PackMap(record, map);
}

void SaveManager::CloudPacking::PackSummary(IStorageData& record) {
    record.SetDeviceID(GetDeviceID());
    record.SetExpLevels(GetExperienceLevel());
    record.SetExpPoints(GetExperiencePoints());
    record.SetCoins(GetCoinCount());
    record.SetDiamond(GetDiamondCount());
    record.SetDailyMissionCount(0);
    record.SetDailyBonusInfo(DailyBonusInfo(DateTime::FromBinary(GetDailyBonusDate()), GetBonusIndex()));
}

void SaveManager::CloudPacking::PackLists(IStorageData& record) {
    for (const char* list : {"General", "Mission"}) {
        if (!HasAchievements(list)) continue;
        if (auto container = ReadList(list)) record.AddAchievements(list, *container);
    }
    if (Store().HasKey("ProgressInfo"))
        if (auto progress = GetProgressInfo()) record.SetProgressInfo(*progress);
}

// Only a purchased map goes into the record, each of its parts only when it is saved.
void SaveManager::CloudPacking::PackMap(IStorageData& record, int map) {
    const std::string t = MapText(map);
    if (!Store().HasKey(t + "_isMapPurchased") || !GetIsMapPurchased(t)) return;
    record.SetMapPurchased(t, true);
    if (Store().HasKey("LastMissionIndex_" + t)) record.SetLastMissionIndex(t, GetLastMissionIndex(t));
    if (Store().HasKey(t + "_LevelUnlockInfo"))
        if (auto stars = GetLevelUnlockInfo(t)) record.SetLevelUnlockInfo(t, *stars);
    if (Store().HasKey(t + "_UpgradeInfo"))
        if (auto upgrades = GetMapUpgradeInfo(t)) record.SetUpgradeInfo(t, *upgrades);
    if (HasAchievements(MapListName(map)))
        if (auto container = ReadList(MapListName(map))) record.AddAchievements(t, *container);
    if (Store().HasKey(t + "main_MapInfo"))
        if (auto statistics = GetMapInfo(t, "main")) record.SetMapInfo(t, *statistics);
}

// ---------------------------------------------------------------- restoring

void SaveManager::CloudPacking::Restore(const IStorageData& record) {
    RestoreSummary(record);
    RestoreProgress(record);
    RestoreDailyBonus(record);
    for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map) RestoreMap(record, map);
    RestoreLists(record);
}

void SaveManager::CloudPacking::RestoreSummary(const IStorageData& record) {
    auto points = record.GetExpPoints();
    auto level = record.GetExpLevels();
    auto coins = record.GetCoins();
    auto diamonds = record.GetDiamond();
    if (points && level && coins && diamonds) {
        SetExperiencePoints(*points);
        SetExperienceLevel(*level);
        SetCoinCount(*coins);
        SetDiamondCount(*diamonds);
    } else {
        Log::Error("SaveManager: the cloud summary is missing or malformed; local experience and balances are kept");
    }
    IncreaseDailyMissionCount(record.GetDailyMissionCount());
}

void SaveManager::CloudPacking::RestoreProgress(const IStorageData& record) {
    if (!record.HasProgressInfo()) return;
    auto progress = record.GetProgressInfo();
    if (progress && !progress->CompletedLevelCounts.empty() &&
        progress->CompletedLevelCounts.size() == progress->TotalStarCounts.size()) {
        ServiceLink::SetUserProperties("Install_Time", progress->InstallTimeText());
        SaveProgressInfo(*progress);
    } else {
        Log::Error("SaveManager: the cloud progress record is malformed; the local one is kept");
    }
}

void SaveManager::CloudPacking::RestoreDailyBonus(const IStorageData& record) {
    if (!record.HasDailyBonusInfo()) return;
    auto bonus = record.GetDailyBonusInfo();
    if (bonus && bonus->bonusIndex >= 0) {
        SetDailyBonusDate(EpochTimeConverter::FromUnixTime(bonus->bonusEpochTime).ToBinary());
        SetBonusIndex(bonus->bonusIndex);
    } else {
        Log::Error("SaveManager: the cloud daily bonus is malformed; the local one is kept");
    }
}

// Only a map the record marks purchased is written; its daily reward waits a day from now.
void SaveManager::CloudPacking::RestoreMap(const IStorageData& record, int map) {
    const std::string t = MapText(map);
    if (!record.GetMapPurchased(t)) return;
    SaveIsMapPurchased(t, true);
    if (record.HasMissionIndex(t)) {
        int index = record.GetLastMissionIndex(t);
        if (index >= 0) SetLastMissionIndex(t, index);
        else Log::Error("SaveManager: the cloud mission index of " + t + " is out of range; the local one is kept");
    }
    if (record.HasLevelUnlockInfo(t)) {
        auto stars = record.GetLevelUnlockInfo(t);
        auto local = GetLevelUnlockInfo(t);
        if (!stars) {
            Log::Error("SaveManager: the cloud level stars of " + t + " are malformed; the local ones are kept");
        } else if (local && local->LevelStars.size() != stars->LevelStars.size()) {
            Log::Error("SaveManager: the cloud level stars of " + t + " have the wrong length; the local ones are kept");
        } else {
            stars->PlayCountForStar = local ? local->PlayCountForStar : std::vector<int>();
            stars->PlayCountForStar.resize(stars->LevelStars.size(), 0);
            SaveLevelUnlockInfo(t, *stars);
        }
    }
    if (record.HasUpgradeInfo(t)) {
        auto upgrades = record.GetUpgradeInfo(t);
        if (upgrades && upgrades->UpgradeValues) SaveMapUpgradeInfo(t, *upgrades);
        else Log::Error("SaveManager: the cloud upgrade levels of " + t + " are malformed; the local ones are kept");
    }
    if (record.HasMapInfo(t)) {
        auto statistics = record.GetMapInfo(t);
        if (statistics && statistics->StarCountForLevels.size() == 4) SaveMapInfo(t, "main", *statistics);
        else Log::Error("SaveManager: the cloud statistics of " + t + " are malformed; the local ones are kept");
    }
    if (record.HasAchievements(t)) {
        auto container = record.GetAchievements(t);
        if (container) SaveAchievements(MapListName(map), StringSerializer::SerializeObject(*container));
        else Log::Error("SaveManager: the cloud achievements of " + t + " are malformed; the local ones are kept");
    }
    SetMapRewardDate(t, DateTime::Now().ToBinary());
}

// The account-wide list, then the missions, whose slots all start waiting from now.
void SaveManager::CloudPacking::RestoreLists(const IStorageData& record) {
    if (record.HasAchievements("General")) {
        if (auto container = record.GetAchievements("General"))
            SaveAchievements("General", StringSerializer::SerializeObject(*container));
        else
            Log::Error("SaveManager: the cloud list General is malformed; the local one is kept");
    }
    if (record.HasAchievements("Mission")) {
        if (auto container = record.GetAchievements("Mission")) {
            SaveAchievements("Mission", StringSerializer::SerializeObject(*container));
            for (size_t slot = 0; slot < container->data.size(); ++slot)
                SaveMissionTime(static_cast<int>(slot), DateTime::Now());
        } else {
            Log::Error("SaveManager: the cloud list Mission is malformed; the local one is kept");
        }
    }
}
