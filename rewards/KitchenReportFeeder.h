#pragma once
// Passes the kitchen's goal reports (GoalReports) on to the goal lists of the scene: the map's
// achievements (only when the scene has them), the daily missions and the account-wide
// achievements, in the order the kitchen made them. Joined once, when the rewards library
// registers.
#include <vector>

#include "data/FoodTypeData.h"
#include "kitchen/GoalReports.h"

class KitchenReportFeeder {
public:
    static void Join();

private:
    static void ItemsServed(const std::vector<FoodTypeData>& served);
    static void ItemDisposed();
    static void ItemBurned();
    static void PlateRolled();
    static void BoardTapped();
    static void LevelProgress(const GoalReports::Progress& progress);
    static void ReportToMap(const GoalReports::Progress& progress);
};
