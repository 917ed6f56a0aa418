#pragma once
// A record shape kept for the content format: one level's tutorial items (no loader uses it).
#include <vector>

#include "data/FoodTypeData.h"

class TutorialElement {
public:
    int LevelID = 0;
    std::vector<FoodTypeData> TutorialItems;
    std::vector<int> CustomerOrderFinishIndexes;
};
