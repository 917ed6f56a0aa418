#pragma once
// The cloud half of the saved-state store: packs the saved state into a cloud record in the
// order the record expects, and writes a cloud record back into the local keys, one part at a
// time; a part that is missing or malformed leaves its local keys as they are (logged).
#include <string>

#include "data/SaveManager.h"

class IStorageData;

class SaveManager::CloudPacking {
public:
    static void Pack(IStorageData& record);
    static void Restore(const IStorageData& record);

private:
    static void PackSummary(IStorageData& record);
    static void PackLists(IStorageData& record);
    static void PackMap(IStorageData& record, int map);

    static void RestoreSummary(const IStorageData& record);
    static void RestoreProgress(const IStorageData& record);
    static void RestoreDailyBonus(const IStorageData& record);
    static void RestoreMap(const IStorageData& record, int map);
    static void RestoreLists(const IStorageData& record);
};
