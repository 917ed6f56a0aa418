#pragma once
// Reports one progress key to the scene's daily missions and saves them. Map missions' keys carry
// the running map ("Map03_dispose"); without a running map such a report is skipped.
#include <map>
#include <optional>
#include <string>

#include "data/FoodTypeData.h"

class MissionUpdateHelper {
public:
    using Progress = std::map<std::string, int>;

    static void UpdateEarnedCoin(int earnedCoin) { ReportForMap("earnCoin", earnedCoin); }
    static void UpdateMissionDispose() { ReportForMap("dispose", 1); }
    static void UpdateUpgradeKitchenOrInterior() { ReportForMap("upgrade", 1); }
    static void UpdateServeFood(FoodTypeData servedFood) { ReportForMap("serve_" + servedFood.ToString(), 1); }
    static void UpdateFortuneWheel() { UpdateMissions({{"Common_spin", 1}}); }
    // The per-map feeder's upgrade and level reports, sent to the missions.
    static void UpdateUpgradeStars();
    static void UpdateLevelAchievements();

    // Updates and saves the scene's missions; logged and dropped without them.
    static void UpdateMissions(const Progress& upgradeDictionary);
    // "Map{0:D2}_" of the running level controller's map, else of the loaded map scene; none
    // outside a map.
    static std::optional<std::string> MapPrefix();

private:
    static void ReportForMap(const std::string& key, int value);
};
