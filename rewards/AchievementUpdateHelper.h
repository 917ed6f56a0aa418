#pragma once
// Reports totals of the running map to the scene's map achievements and saves them: the saved
// upgrade levels and the stars of the map's levels.
#include <map>
#include <optional>
#include <string>

class AchievementUpdateHelper {
public:
    using Progress = std::map<std::string, int>;

    // Updates and saves the scene's map list; logged and dropped without one.
    static void UpdateAchivements(const Progress& upgradeDictionary);
    // "upgrade_" + each saved upgrade name with its level - 1, "upgrade_all" and
    // "upgrade_all_interiors".
    static void UpdateUpgradeStars();
    // "3star": levels with 3 stars, "completedlevels": levels with any star.
    static void UpdateLevelAchievements();

    // The two reports of the running map; none (logged) without a running level controller.
    static std::optional<Progress> UpgradeReport();
    static std::optional<Progress> LevelReport();
};
