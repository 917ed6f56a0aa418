/*
 * Turns each kitchen event into a small table of progress keys and hands it to the goal lists: the
 * map's list directly, the missions and the account-wide goals mostly through their update
 * helpers. Nothing is kept here between events, as the map's manager is looked up in the scene for
 * each report. ReportToMap calls no save itself, whereas LevelProgress updates and then saves both
 * lists it reaches.
 */
#include "rewards/KitchenReportFeeder.h"

#include <string>

#include "data/SaveManager.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/util/Log.h"
#include "rewards/AchievementManager.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "rewards/MissionUpdateHelper.h"

void KitchenReportFeeder::Join() {
    GoalReports::OnItemsServed += &KitchenReportFeeder::ItemsServed;
    GoalReports::OnItemDisposed += &KitchenReportFeeder::ItemDisposed;
    GoalReports::OnItemBurned += &KitchenReportFeeder::ItemBurned;
    GoalReports::OnPlateRolled += &KitchenReportFeeder::PlateRolled;
    GoalReports::OnBoardTapped += &KitchenReportFeeder::BoardTapped;
    GoalReports::OnLevelProgress += &KitchenReportFeeder::LevelProgress;
}

// The kitchen's direct reports go to the first map list of the scene and are skipped without one.
void KitchenReportFeeder::ReportToMap(const GoalReports::Progress& progress) {
    if (AchievementManager* achievements = engine::FindObjectOfType<AchievementManager>())
        achievements->UpdateAchievements(progress);
}

void KitchenReportFeeder::ItemsServed(const std::vector<FoodTypeData>& served) {
    SaveManager::Step serve;  // the goals one serve moves are saved together
    // Each item is reported on its own with the value 1, so two equal items make two reports of 1,
    // not one of 2. The map reports all go out before the first mission report.
    for (const FoodTypeData& type : served) ReportToMap({{"serve_" + type.ToString(), 1}});
    for (const FoodTypeData& type : served) MissionUpdateHelper::UpdateServeFood(type);
    // Only the first item decides, so one serve reports at most one drink. The empty check must
    // stay in front, since front() on an empty vector is undefined.
    if (!served.empty() && served.front().ToString().find("Drink") != std::string::npos)
        GeneralAchievementUpdateHelper::UpdateServedDrink();
}

void KitchenReportFeeder::ItemDisposed() {
    ReportToMap({{"dispose", 1}});
    GeneralAchievementUpdateHelper::UpdateDispose();
    MissionUpdateHelper::UpdateMissionDispose();
}

void KitchenReportFeeder::ItemBurned() {
    ReportToMap({{"itemburned", 1}});
    GeneralAchievementUpdateHelper::UpdateBurn();
}

void KitchenReportFeeder::PlateRolled() { ReportToMap({{"roll", 1}}); }

void KitchenReportFeeder::BoardTapped() { ReportToMap({{"tap", 1}}); }

void KitchenReportFeeder::LevelProgress(const GoalReports::Progress& progress) {
    if (AchievementManager* achievements = engine::FindObjectOfType<AchievementManager>()) {
        achievements->UpdateAchievements(progress);
        achievements->SaveAchievements();
    } else {
        // A missing map list doesn't end the report: the account-wide list below still gets the
        // progress.
        engine::Log::Error("GamePlayController: AchievementManager is missing in the map!");
    }
    GeneralAchievementManager* general = engine::FindObjectOfType<GeneralAchievementManager>();
    if (!general) {
        engine::Log::Error("GamePlayController: AchievementManager is missing in the map!");
        return;
    }
    general->UpdateGeneralAchievements(progress);
    general->SaveAchievements();
}
