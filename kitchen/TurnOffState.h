#pragma once
// The rotisserie switched off: the level start moves it on to cooking.
#include "kitchen/DonerState.h"

class DonerMachine::TurnOffState : public DonerMachine::DonerState {
public:
    using DonerState::DonerState;
    std::unique_ptr<DonerState> GetNextState() override;
};
