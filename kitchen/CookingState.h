#pragma once
// The rotisserie cooking its meat; when the cooking time is over it is ready to turn.
#include "kitchen/DonerState.h"

class DonerMachine::CookingState : public DonerMachine::DonerState {
public:
    using DonerState::DonerState;
    void Start() override;
    std::unique_ptr<DonerState> GetNextState() override;
};
