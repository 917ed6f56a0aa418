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
