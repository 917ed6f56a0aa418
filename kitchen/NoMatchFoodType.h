#pragma once
// The food type that stands for no food type: no item or tap station has it.
#include "data/FoodTypeData.h"

inline const FoodTypeData NoMatchFoodType = FoodTypeData::Create(FoodType_Part1::Garbage, FoodType_Part2::_9);
