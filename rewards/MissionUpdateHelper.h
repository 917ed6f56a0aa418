#pragma once
// Reports one progress key of the running map to the scene's daily missions and saves them.
// The running map is the loaded level scene, named "Map{0:D2}".
#include <string>

#include "data/FoodTypeData.h"
#include "data/MapRequirementsInfo.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "rewards/MissionManager.h"

class MissionUpdateHelper {
public:
    static void UpdateServeFood(FoodTypeData servedFood) { Report(MapPrefix() + "serve_" + servedFood.ToString()); }
    static void UpdateMissionDispose() { Report(MapPrefix() + "dispose"); }
    static void UpdateEarnedCoin(int earnedCoin) { Report(MapPrefix() + "earnCoin", earnedCoin); }

private:
    static std::string MapPrefix() {
        int mapID = MapRequirementsInfo::ConvertStringMapIDToInt(engine::SceneManager::GetActiveScene().name());
        return engine::Format("Map{0:D2}_", mapID);
    }
    static void Report(const std::string& key, int value = 1) {
        MissionManager* manager = engine::FindObjectOfType<MissionManager>();
        if (!manager) {
            engine::Log::Error("AchievementUpdateHelper: AchievementUpdateHelper did NOT find an achievement manager");
            return;
        }
        manager->UpdateMissions({{key, value}});
        manager->SaveAchievements();
    }
};
