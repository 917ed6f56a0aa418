#pragma once
// What the kitchen reports to the goal lists: items served at a seat, thrown away and burned,
// plates rolled, taps on a tap board, and a finished level's progress. The rewards folder joins
// these when it registers and feeds the map's achievements, the account-wide achievements and
// the daily missions; with nobody joined a report goes nowhere.
#include <map>
#include <string>
#include <vector>

#include "data/FoodTypeData.h"
#include "engine/events/Event.h"

class GoalReports {
public:
    using Progress = std::map<std::string, int>;

    // A seat accepted an item: its food type first, then those of the items on its plate.
    inline static engine::Event<const std::vector<FoodTypeData>&> OnItemsServed;
    inline static engine::Event<> OnItemDisposed;
    inline static engine::Event<> OnItemBurned;
    inline static engine::Event<> OnPlateRolled;
    // One accepted tap on a tap board.
    inline static engine::Event<> OnBoardTapped;
    // The end of a level: "3star", "served", "nonserved" and "completedlevels".
    inline static engine::Event<const Progress&> OnLevelProgress;
};
