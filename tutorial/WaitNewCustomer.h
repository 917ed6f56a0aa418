#pragma once
// Waits for the next customer to take a seat; nothing in the kitchen answers meanwhile.
#include "tutorial/TutorialState.h"

class WaitNewCustomer : public TutorialState {
public:
    WaitNewCustomer() = default;

    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    bool CanBeCompleted() const override;
    std::string Describe() const override { return "NewCustomer"; }
    void ConfigureTutor();
};
