#pragma once
// A drag step: the items of one food type and the stations of one slot type stay enabled, the
// hand strokes from the item to the target, and the step ends when a gated item of that food
// type is dropped on a gated station of that slot type.
#include "tutorial/TutorialState.h"

class DragItemState : public TutorialState {
public:
    FoodTypeData sourceFoodType;
    SlotType destinationSlotType = SlotType::None;

    DragItemState(FoodTypeData sourceFoodType, SlotType destinationSlotType);

    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    bool CanBeCompleted() const override { return foundSource && foundTarget; }
    std::string Describe() const override;

    // The item to drag: the previous step's item when it fits, else the first fitting gated one.
    virtual engine::GameObject* GetSourceObj(engine::GameObject* previousSource);
    // The station: the previous step's target when it fits, else the first fitting gated one.
    engine::GameObject* GetDestination(engine::GameObject* previousCell);
    // The seat whose customer waits for this item, else the first gated seat.
    engine::GameObject* GetCustomer(engine::GameObject* sourceItem);
    std::string GetTutorText(engine::GameObject* destination);

protected:
    bool foundSource = false;
    bool foundTarget = false;
};
