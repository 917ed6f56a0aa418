#pragma once
// Reads the map's saved upgrade levels and the per-level lists of its content rows, with the
// bounds checked: a level the list does not have is logged and reads as 0.
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/EnumNames.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

class UpgradeValues {
public:
    // The saved level under the name; 0 ("not owned") when absent or there is no record.
    static int SavedLevel(const DataManager& data, const std::string& name) {
        return data.upgradeInfo ? data.upgradeInfo->GetLevel(name) : 0;
    }

    // The content row of an owned slot group, with its saved level (1 or more) in level; none
    // when the group is not owned, has no row, or the map has no slot table (logged for who).
    static const SlotInfo* OwnedSlotRow(const DataManager* data, SlotType type, const char* who, int& level) {
        level = data ? SavedLevel(*data, ToString(type)) : 0;
        if (level <= 0) return nullptr;
        if (!data->slotInfoList) {
            engine::Log::Error(std::string(who) + ": There is a problem with ItemInfoList Data");
            return nullptr;
        }
        for (const auto& row : data->slotInfoList->SlotInfos)
            if (row && row->SlotType == type) return row.get();
        return nullptr;
    }

    // Entry level - 1 of a per-level list.
    static int AtLevel(const std::vector<int>& list, int level, const char* who, const std::string& name) {
        if (level >= 1 && level <= static_cast<int>(list.size())) return list[static_cast<size_t>(level - 1)];
        engine::Log::Error(engine::Format("{0}: Upgrade level {1} of {2} is outside its list of {3} entries", who,
                                          level, name, static_cast<int>(list.size())));
        return 0;
    }
};
