/*
 * Recounts progress over the numbered maps from the save data and reports the results when the
 * component starts. The counts are rebuilt from zero each time, so repeating a call gives the same
 * numbers as long as the save is unchanged. The four steps share no results and do not depend on
 * their order.
 */
#include "rewards/GeneralDataCollecter.h"

#include <string>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "rewards/GeneralAchievementUpdateHelper.h"

REGISTER_COMPONENT(GeneralDataCollecter);

void GeneralDataCollecter::Start() {
    GetCompletedMapsCount();
    UpdatePurchasedMaps();
    CheckForFacebookSingIn();
    CountOfDiff3Star();
}

void GeneralDataCollecter::GetCompletedMapsCount() {
    int completedMaps = 0;
    int threeStarMaps = 0;
    for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map) {
        auto info = SaveManager::GetMapInfo(SaveManager::MapText(map), "main");
        // A map without saved information adds to neither count.
        if (!info) continue;
        if (info->CompletedLevelCount >= LevelsOfACompletedMap) ++completedMaps;
        // 120 stars are three for each of 40 levels. The two tests are separate, so one map can
        // raise both counts.
        if (info->TotalStarCount >= StarsOfAThreeStarMap) ++threeStarMaps;
    }
    GeneralAchievementUpdateHelper::UpdateCompletedMaps(completedMaps);
    GeneralAchievementUpdateHelper::UpdateCompleted3StarMaps(threeStarMaps);
    engine::Log::Info("Completed Map Counts  " + std::to_string(completedMaps));
}

void GeneralDataCollecter::UpdatePurchasedMaps() {
    int owned = 0;
    // Map 1 gets no special treatment here: it counts only if it is saved as purchased, unlike in
    // CountOfDiff3Star.
    for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map)
        if (SaveManager::GetIsMapPurchased(SaveManager::MapText(map))) ++owned;
    GeneralAchievementUpdateHelper::UpdateUnlockedMaps(owned);
}

void GeneralDataCollecter::CountOfDiff3Star() {
    int threeStarLevels = 0;
    for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map) {
        const std::string mapText = SaveManager::MapText(map);
        auto info = SaveManager::GetMapInfo(mapText, "main");
        if (!info) continue;
        // Map 1 counts even without a purchase mark. With 12 three-star levels on map 1 and 5 on
        // an unpurchased map 2, the result is 12.
        if (map != 1 && !SaveManager::GetIsMapPurchased(mapText)) continue;
        // The list is indexed by number of stars, so entry 3 holds the levels with three stars. A
        // shorter list has no such entry and adds nothing.
        if (info->StarCountForLevels.size() > 3) threeStarLevels += info->StarCountForLevels[3];
    }
    GeneralAchievementUpdateHelper::UpdateCountOfDiff3Stars(threeStarLevels);
}

void GeneralDataCollecter::CheckForFacebookSingIn() {
    // Without a sign-in nothing is reported, rather than a 0.
    if (SaveManager::HasSignedIn()) GeneralAchievementUpdateHelper::UpdateLoginWithFacebook();
}
