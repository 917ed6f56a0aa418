#pragma once
// A tip step: nothing but the tips answers, the hand taps on the first tip that shows, and the
// step ends when a tip is taken; it then asks the level for the next customer.
#include "engine/routines/Routine.h"
#include "tutorial/TutorialState.h"

class TipState : public TutorialState {
public:
    TipState() = default;

    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    bool CanBeCompleted() const override;
    std::string Describe() const override { return "TakeTip"; }

    // Looks for a shown tip every 0.1 s and points at the first one; ends once it has.
    engine::Routine FindTip();
};
