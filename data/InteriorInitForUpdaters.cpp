/*
 * Goes through the progress record's completed-level counts by position, and for each map that has
 * an upgrade record adds the map's interior types to UpgradeValues and saves the record. A map
 * whose interior table fails to load is logged, and its record is still saved.
 */
#include "data/InteriorInitForUpdaters.h"

#include "data/ContentLoader.h"
#include "data/InteriorTypeMap.h"
#include "data/SaveManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

void InteriorInitForUpdaters::Update() {
    std::shared_ptr<ProgressInfo> progress = SaveManager::GetProgressInfo();
    if (!progress) return;
    for (size_t i = 0; i < progress->CompletedLevelCounts.size(); ++i) {
        const int mapID = static_cast<int>(i) + 1;
        const std::string mapText = SaveManager::MapText(mapID);
        std::shared_ptr<UpgradeInfo> upgrades = SaveManager::GetMapUpgradeInfo(mapText);
        if (!upgrades) continue;
        if (!upgrades->UpgradeValues) upgrades->UpgradeValues.emplace();
        std::string error;
        const InteriorTypeMap* interiors =
            ContentLoader::Load<InteriorTypeMap>(engine::Format("Data/Map{0:D2}/InteriorTypeMap", mapID), &error);
        if (interiors) {
            // Integer division raises the level by one per 15 completed levels: 14 gives 1, 15
            // gives 2, 40 gives 3.
            const int level = progress->CompletedLevelCounts[i] / 15 + 1;
            for (const auto& entry : interiors->interiorTypeEntries)
                if (entry) upgrades->UpgradeValues->Add(ToString(entry->interiorItemType), level);
        } else {
            engine::Log::Error("InteriorInitForUpdaters: " + error);
        }
        SaveManager::SaveMapUpgradeInfo(mapText, *upgrades);
    }
}
