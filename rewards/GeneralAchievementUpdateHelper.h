#pragma once
// Reports one progress key to the scene's account-wide achievements and saves them.
#include <string>

#include "engine/scene/ObjectSearch.h"
#include "engine/util/Log.h"
#include "rewards/GeneralAchievementManager.h"

class GeneralAchievementUpdateHelper {
public:
    static void UpdateServedDrink() { Report("servedDrink", 1); }
    static void UpdateDispose() { Report("generalDispose", 1); }
    static void UpdateBurn() { Report("generalBurn", 1); }
    static void UpdateEarnedCoin(int earnedCoin) { Report("earnedCoin", earnedCoin); }
    static void UpdateReachedLevels(int level) { Report("reachedLevel", level); }
    static void UpdateLoseCustomers(int loseCustomers) { Report("lostCustomers", loseCustomers); }
    static void UpdateUnlockedMaps(int unlockedMapsCount) { Report("unlockedMap", unlockedMapsCount); }

private:
    static void Report(const std::string& key, int value) {
        GeneralAchievementManager* manager = engine::FindObjectOfType<GeneralAchievementManager>();
        if (!manager) {
            engine::Log::Error("AchievementUpdateHelper: AchievementUpdateHelper did NOT find a general achievement manager");
            return;
        }
        manager->UpdateGeneralAchievements({{key, value}});
        manager->SaveAchievements();
    }
};
