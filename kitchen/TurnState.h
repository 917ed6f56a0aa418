#pragma once
// The rotisserie turning its spit; when the turn has played it is ready to be cut.
#include "kitchen/DonerState.h"

class DonerMachine::TurnState : public DonerMachine::DonerState {
public:
    using DonerState::DonerState;
    void Start() override;
    std::unique_ptr<DonerState> GetNextState() override;
};
