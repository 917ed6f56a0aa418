#pragma once
// A tap step: only the tap station of one food type answers, the hand taps on it, and the step
// ends when that station makes its item.
#include "tutorial/TutorialState.h"

class OneTapCellState : public TutorialState {
public:
    FoodTypeData foodType;

    explicit OneTapCellState(FoodTypeData foodType);

    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    bool CanBeCompleted() const override { return foundStation; }
    std::string Describe() const override { return "OneTap(" + Written(foodType) + ")"; }
    // "Tutorial_Fill" for a drink, "Tutorial_TakeOut" for anything else, with the food's name.
    std::string GetTutorText() const;

private:
    bool foundStation = false;
};
