/*
 * Retargets one reusable drag step at each start, with the bin slot fixed.
 */
#include "tutorial/DisposeState.h"

#include "engine/util/Log.h"

DisposeState::DisposeState()
    : DragItemState(FoodTypeData::Create(FoodType_Part1::Garbage, FoodType_Part2::_0), SlotType::Garbage) {}

void DisposeState::StartState(engine::GameObject* source, engine::GameObject* destination) {
    engine::Log::Info("Tutorial: DisposeState - StartState");
    // Must precede the base call, which gates and searches by sourceFoodType.
    MainItemFood(source, sourceFoodType);
    DragItemState::StartState(source, destination);
}
