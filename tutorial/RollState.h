#pragma once
// A roll step: the hand strokes diagonally over the rollable plate station, and the step ends
// when the rolled plate is released.
#include "tutorial/TutorialState.h"

class RollState : public TutorialState {
public:
    FoodTypeData sourceType;

    explicit RollState(FoodTypeData sourceType);

    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    bool CanBeCompleted() const override { return foundStation; }
    std::string Describe() const override { return "Roll(" + Written(sourceType) + ")"; }

private:
    bool foundStation = false;
};
