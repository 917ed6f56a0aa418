/*
 * Moves a player's saved state between the local store and a cloud record. Pack reads through
 * SaveManager's getters and adds lists, progress and map parts only when they are saved. Restore
 * takes the record part by part, tests first its shape and then its ranges, and writes through the
 * setters. A refused part is logged and does not stop the others, so a restore can be partial. The
 * Check functions return an empty string for acceptable values and otherwise the reason, which
 * OutOfRange logs; MapBounds supplies their limits from the content tables.
 */
#include "data/CloudPacking.h"

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include "data/AchievementContainer.h"
#include "data/CommonDataManager.h"
#include "data/ContentLoader.h"
#include "data/DailyBonusInfo.h"
#include "data/DataManager.h"
#include "data/EpochTimeConverter.h"
#include "data/IStorageData.h"
#include "data/InteriorInfoList.h"
#include "data/ItemInfoList.h"
#include "data/LevelInfoList.h"
#include "data/ServiceLink.h"
#include "data/SlotInfoList.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"

using engine::DateTime;
using engine::Log;

namespace {

// Null when the saved text cannot be read, so callers must test the result. They also ask
// HasAchievements first, which keeps a list that was never saved from being logged as unreadable.
std::shared_ptr<AchievementContainer> ReadList(const std::string& listname) {
    std::string text = SaveManager::GetAchievements(listname);
    auto container = StringSerializer::DeserializeObject<AchievementContainer>(text);
    if (!container) Log::Error("SaveManager: the saved list " + listname + " is unreadable and is left out");
    return container;
}

// ---------------------------------------------------------------- what a game can hold

// The most levels a map has; the bound of a map whose content tables this build lacks.
constexpr int kMostLevelsOfAMap = 40;
// Bounds the count in RestoreSummary: 0 to 2 are accepted, 3 is refused.
constexpr int kMostFilledMissionSlots = 2;

// Only logs. The local value is kept because the caller skips its setter in the same branch.
void OutOfRange(const std::string& part, const std::string& why) {
    Log::Error("SaveManager: the cloud " + part + " is out of range (" + why + "); the local value is kept");
}

// A map's content as far as the cloud record's values go: its levels and the highest upgrade
// level of each food, machine and interior (levels 1 to the length of their content rows).
struct MapBounds {
    // Set by the level list alone. It decides whether CheckStars demands the exact number of
    // levels or only an upper limit.
    bool hasContent = false;
    int levels = kMostLevelsOfAMap;
    std::map<std::string, int> upgradeLevels;
    // The longest row of the three upgrade tables. It limits keys that have no row of their own,
    // and 0 means that no row gave a limit.
    int highestUpgrade = 0;

    // Each table is optional, and a missing one only leaves the limits wider. Without a level list
    // the map counts as having 40 levels.
    static MapBounds Of(int map) {
        MapBounds bounds;
        const std::string folder = "Data/" + DataManager::DynamicDataFolder(map) + "/";
        if (const auto* list = ContentLoader::Load<LevelInfoList>(folder + "LevelInfoList")) {
            bounds.hasContent = true;
            bounds.levels = static_cast<int>(list->LevelList.size());
        }
        // Foods, machines and interiors share one table of limits, keyed by the text of their
        // type, because the cloud record keeps their levels in one map as well.
        if (const auto* items = ContentLoader::Load<ItemInfoList>(folder + "ItemInfoList"))
            for (const auto& row : items->ItemInfos)
                if (row) bounds.Add(row->ItemFoodType.ToString(), row->FirstDetail.size());
        if (const auto* slots = ContentLoader::Load<SlotInfoList>(folder + "SlotInfoList"))
            for (const auto& row : slots->SlotInfos)
                if (row) bounds.Add(ToString(row->SlotType), row->FirstDetail.size());
        if (const auto* interiors = ContentLoader::Load<InteriorInfoList>(folder + "InteriorInfoList"))
            for (const auto& row : interiors->InteriorInfos)
                if (row) bounds.Add(ToString(row->ItemType), row->FirstDetail.size());
        return bounds;
    }

    // A second row with the same key replaces the first limit, while highestUpgrade keeps the
    // larger of the two.
    void Add(const std::string& key, size_t rowLevels) {
        upgradeLevels[key] = static_cast<int>(rowLevels);
        highestUpgrade = std::max(highestUpgrade, static_cast<int>(rowLevels));
    }

    // Empty when the level can be held; else why not.
    std::string CheckUpgrade(const std::string& key, int level) const {
        // Tested before the content, so a negative level is refused even for a map without tables.
        if (level < 0) return key + " at " + std::to_string(level);
        if (highestUpgrade == 0) return "";  // no content rows to bound it by
        auto it = upgradeLevels.find(key);
        // With a row of 3 details, levels 0 to 3 pass and 4 is refused. A key without a row is
        // held to the longest row instead: if that has 5, level 5 passes and 6 does not.
        const int highest = it == upgradeLevels.end() ? highestUpgrade : it->second;
        if (level > highest) return key + " at " + std::to_string(level) + ", its highest is " + std::to_string(highest);
        return "";
    }
};

// With content, the list must have exactly as many entries as the map has levels, so a shorter
// list is refused too. Without content, anything up to 40 entries passes.
std::string CheckStars(const LevelUnlockInfo& stars, const MapBounds& bounds) {
    if (bounds.hasContent ? static_cast<int>(stars.LevelStars.size()) != bounds.levels
                          : static_cast<int>(stars.LevelStars.size()) > kMostLevelsOfAMap)
        return std::to_string(stars.LevelStars.size()) + " levels";
    for (size_t i = 0; i < stars.LevelStars.size(); ++i)
        if (stars.LevelStars[i] < 0 || stars.LevelStars[i] > 3)
            return "level " + std::to_string(i + 1) + " with " + std::to_string(stars.LevelStars[i]) + " stars";
    return "";
}

std::string CheckStatistics(const MapInfo& statistics, const MapBounds& bounds) {
    // Negative counts must go before the sum, where they could hide an excess: on a 40-level map,
    // 50 and -20 would add up to an acceptable 30.
    for (int count : statistics.StarCountForLevels)
        if (count < 0) return "a star count of " + std::to_string(count);
    const int counted = std::accumulate(statistics.StarCountForLevels.begin(), statistics.StarCountForLevels.end(), 0);
    if (counted > bounds.levels) return std::to_string(counted) + " levels counted by stars";
    if (statistics.CompletedLevelCount < 0 || statistics.CompletedLevelCount > bounds.levels)
        return std::to_string(statistics.CompletedLevelCount) + " completed levels";
    // At most three stars a level, so 120 on a map of 40 levels.
    if (statistics.TotalStarCount < 0 || statistics.TotalStarCount > 3 * bounds.levels)
        return std::to_string(statistics.TotalStarCount) + " stars";
    // The content gives no upper limit for these, so only negative values are refused.
    for (int value : {statistics.TotalServedCustomers, statistics.EarnedMoney, statistics.SpentCoinsToSlotUpgrade,
                      statistics.SpentCoinsToItemUpgrade, statistics.SpentDiamondsToSlotUpgrade,
                      statistics.SpentDiamondsToItemUpgrade, statistics.UpgradedSlotCount,
                      statistics.UpgradedItemCount})
        if (value < 0) return "a count of " + std::to_string(value);
    return "";
}

// Expects both lists to have the same length, since one index reads both; RestoreProgress makes
// sure of that before the call.
std::string CheckProgress(const ProgressInfo& progress) {
    if (progress.PlayCountForExp < 0) return "a play count of " + std::to_string(progress.PlayCountForExp);
    for (size_t i = 0; i < progress.CompletedLevelCounts.size(); ++i) {
        const int map = static_cast<int>(i) + 1;
        // Entries beyond the last map get 0 levels, so they pass only with 0 levels and 0 stars.
        const int levels = map <= CommonDataManager::TOTAL_MAP_COUNT ? MapBounds::Of(map).levels : 0;
        const int completed = progress.CompletedLevelCounts[i];
        const int stars = progress.TotalStarCounts[i];
        // A completed level has at least one star, and the upper limit comes from all levels of
        // the map. With 40 levels and 10 completed, 10 to 120 stars pass, while 9 or 121 are
        // refused.
        if (completed < 0 || completed > levels || stars < completed || stars > 3 * levels)
            return "map " + std::to_string(map) + " with " + std::to_string(completed) + " levels and " +
                   std::to_string(stars) + " stars";
    }
    return "";
}

// Looks at progress values only and reports the first negative one; an empty list passes.
std::string CheckList(const AchievementContainer& list) {
    for (const Achievement& goal : list.data)
        if (goal.currentValue < 0) return goal.id.value_or("a goal") + " at " + std::to_string(goal.currentValue);
    return "";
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
    // The local count is not packed, so restoring such a record hands 0 to
    // IncreaseDailyMissionCount.
    record.SetDailyMissionCount(0);
    record.SetDailyBonusInfo(DailyBonusInfo(DateTime::FromBinary(GetDailyBonusDate()), GetBonusIndex()));
}

void SaveManager::CloudPacking::PackLists(IStorageData& record) {
    for (const char* list : {"General", "Mission"}) {
        // A list that was never saved stays absent from the record, and RestoreLists then leaves
        // the local one alone.
        if (!HasAchievements(list)) continue;
        if (auto container = ReadList(list)) record.AddAchievements(list, *container);
    }
    // The key is tested first so that only stored progress is packed, whatever the getter returns
    // without it.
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
    // The local store uses MapListName(map) for this list, but the record files it under the map's
    // text. RestoreMap translates back the same way.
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
    // All four values must be present. If one is missing, none is used, not even a readable
    // balance.
    if (points && level && coins && diamonds) {
        // The level and the points inside it go together; each balance stands alone.
        const CommonDataManager* common = CommonDataManager::Instance.Get();
        const auto* table = common && common->experienceInfo ? &common->experienceInfo->LevelExperienceInfo : nullptr;
        // Without an experience table the level serves as its own upper limit, so only the lower
        // limit of 1 applies. With a table of 30 rows, level 31 is refused.
        const int highestLevel = table && !table->empty() ? static_cast<int>(table->size()) : *level;
        if (*level < 1 || *level > highestLevel) {
            OutOfRange("experience", "level " + std::to_string(*level));
        } else if (*points < 0 || (table && !table->empty() && *points > common->GetExperienceValue(*level))) {
            OutOfRange("experience", std::to_string(*points) + " points at level " + std::to_string(*level));
        } else {
            // Reached only when both values passed. The level was tested first, so
            // GetExperienceValue is never asked for a level outside the table.
            SetExperiencePoints(*points);
            SetExperienceLevel(*level);
        }
        // Zero is a valid balance. A refused coin balance does not hold back the diamonds, or the
        // other way round.
        if (*coins < 0) OutOfRange("coin balance", std::to_string(*coins));
        else SetCoinCount(*coins);
        if (*diamonds < 0) OutOfRange("diamond balance", std::to_string(*diamonds));
        else SetDiamondCount(*diamonds);
    } else {
        Log::Error("SaveManager: the cloud summary is missing or malformed; local experience and balances are kept");
    }
    // Stands outside the test above, so the count is handled even when the rest of the summary was
    // rejected.
    const int missions = record.GetDailyMissionCount();
    if (missions < 0 || missions > kMostFilledMissionSlots) OutOfRange("daily-mission count", std::to_string(missions));
    else IncreaseDailyMissionCount(missions);
}

void SaveManager::CloudPacking::RestoreProgress(const IStorageData& record) {
    if (!record.HasProgressInfo()) return;
    auto progress = record.GetProgressInfo();
    // An empty list counts as malformed. The equal lengths are also what CheckProgress needs to
    // index both lists.
    if (!progress || progress->CompletedLevelCounts.empty() ||
        progress->CompletedLevelCounts.size() != progress->TotalStarCounts.size()) {
        Log::Error("SaveManager: the cloud progress record is malformed; the local one is kept");
    } else if (std::string why = CheckProgress(*progress); !why.empty()) {
        OutOfRange("progress record", why);
    } else {
        // Sent only once the record is accepted, so a refused record does not change the user
        // property.
        ServiceLink::SetUserProperties("Install_Time", progress->InstallTimeText());
        SaveProgressInfo(*progress);
    }
}

void SaveManager::CloudPacking::RestoreDailyBonus(const IStorageData& record) {
    if (!record.HasDailyBonusInfo()) return;
    auto bonus = record.GetDailyBonusInfo();
    if (bonus && bonus->bonusIndex >= 0) {
        // The record holds Unix time and the local store the binary form of a DateTime, so the
        // value is converted on the way in.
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
    // Loaded once and used for all range checks of this map below.
    const MapBounds bounds = MapBounds::Of(map);
    // Written before the parts are checked, so the map stays purchased even if every part of it is
    // refused.
    SaveIsMapPurchased(t, true);
    if (record.HasMissionIndex(t)) {
        int index = record.GetLastMissionIndex(t);
        if (index >= 0) SetLastMissionIndex(t, index);
        else Log::Error("SaveManager: the cloud mission index of " + t + " is out of range; the local one is kept");
    }
    if (record.HasLevelUnlockInfo(t)) {
        auto stars = record.GetLevelUnlockInfo(t);
        // The local stars serve twice: their length must match the cloud's, and their play counts
        // are carried over. Without local stars, CheckStars alone judges the length.
        auto local = GetLevelUnlockInfo(t);
        if (!stars) {
            Log::Error("SaveManager: the cloud level stars of " + t + " are malformed; the local ones are kept");
        } else if (local && local->LevelStars.size() != stars->LevelStars.size()) {
            Log::Error("SaveManager: the cloud level stars of " + t + " have the wrong length; the local ones are kept");
        } else if (std::string why = CheckStars(*stars, bounds); !why.empty()) {
            OutOfRange("level stars of " + t, why);
        } else {
            // Play counts are taken from the local data, not from the cloud, and fitted to the
            // number of levels. Three local counts for five levels get two zeros added; with no
            // local data all are zero.
            stars->PlayCountForStar = local ? local->PlayCountForStar : std::vector<int>();
            stars->PlayCountForStar.resize(stars->LevelStars.size(), 0);
            SaveLevelUnlockInfo(t, *stars);
        }
    }
    if (record.HasUpgradeInfo(t)) {
        auto upgrades = record.GetUpgradeInfo(t);
        // Keeps the first bad entry as the reason. One bad level refuses the whole set, so cloud
        // and local upgrades are never mixed.
        std::string why;
        if (upgrades && upgrades->UpgradeValues)
            for (const auto& [key, level] : *upgrades->UpgradeValues)
                if (why.empty()) why = bounds.CheckUpgrade(key, level);
        // Missing values are tested first because the loop above skips them and leaves the reason
        // empty, which would otherwise look like success.
        if (!upgrades || !upgrades->UpgradeValues)
            Log::Error("SaveManager: the cloud upgrade levels of " + t + " are malformed; the local ones are kept");
        else if (!why.empty()) OutOfRange("upgrade levels of " + t, why);
        else SaveMapUpgradeInfo(t, *upgrades);
    }
    if (record.HasMapInfo(t)) {
        auto statistics = record.GetMapInfo(t);
        // CheckStatistics adds up the star counts but does not test how many there are, so the
        // length of 4 is enforced here.
        if (!statistics || statistics->StarCountForLevels.size() != 4)
            Log::Error("SaveManager: the cloud statistics of " + t + " are malformed; the local ones are kept");
        else if (std::string why = CheckStatistics(*statistics, bounds); !why.empty())
            OutOfRange("statistics of " + t, why);
        else SaveMapInfo(t, "main", *statistics);
    }
    if (record.HasAchievements(t)) {
        auto container = record.GetAchievements(t);
        if (!container)
            Log::Error("SaveManager: the cloud achievements of " + t + " are malformed; the local ones are kept");
        else if (std::string why = CheckList(*container); !why.empty()) OutOfRange("achievements of " + t, why);
        else SaveAchievements(MapListName(map), StringSerializer::SerializeObject(*container));
    }
    // Runs for each map the record marks purchased, whichever of its parts were refused.
    SetMapRewardDate(t, DateTime::Now().ToBinary());
}

// The account-wide list, then the missions, whose slots all start waiting from now.
void SaveManager::CloudPacking::RestoreLists(const IStorageData& record) {
    // Kept under the same name locally and in the record, unlike the map lists.
    if (record.HasAchievements("General")) {
        auto container = record.GetAchievements("General");
        if (!container) Log::Error("SaveManager: the cloud list General is malformed; the local one is kept");
        else if (std::string why = CheckList(*container); !why.empty()) OutOfRange("list General", why);
        else SaveAchievements("General", StringSerializer::SerializeObject(*container));
    }
    if (record.HasAchievements("Mission")) {
        auto container = record.GetAchievements("Mission");
        // The null test comes first because CheckList needs a container. A null one falls through
        // to the last branch and is logged as malformed.
        if (container && !CheckList(*container).empty()) {
            OutOfRange("list Mission", CheckList(*container));
        } else if (container) {
            SaveAchievements("Mission", StringSerializer::SerializeObject(*container));
            // One time for each slot of the restored list: three missions write slots 0 to 2, an
            // empty list writes none. A refused list leaves the local slot times untouched, as
            // they belong to the local missions that stay.
            for (size_t slot = 0; slot < container->data.size(); ++slot)
                SaveMissionTime(static_cast<int>(slot), DateTime::Now());
        } else {
            Log::Error("SaveManager: the cloud list Mission is malformed; the local one is kept");
        }
    }
}
