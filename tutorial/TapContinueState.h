#pragma once
// A tap-to-continue step: the figure says what comes next (the dish and its side items, or the
// end of the lesson) and the step ends when the player taps the area. It sends no broadcast.
#include <vector>

#include "tutorial/TutorialState.h"

class TapContinueState : public TutorialState {
public:
    FoodTypeData mainFoodType;
    std::vector<FoodTypeData> sideFoodTypes;

    TapContinueState();
    explicit TapContinueState(FoodTypeData mainFoodType);
    TapContinueState(FoodTypeData mainFoodType, std::vector<FoodTypeData> sideFoodTypes);

    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    bool CanBeCompleted() const override;
    std::string Describe() const override;
    std::string GetTutorText() const;
};
