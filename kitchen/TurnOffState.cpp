/*
 * Hands over a new CookingState for the same machine; the caller owns it.
 */
#include "kitchen/TurnOffState.h"

#include "kitchen/CookingState.h"

std::unique_ptr<DonerMachine::DonerState> DonerMachine::TurnOffState::GetNextState() {
    return std::make_unique<CookingState>(donerMachine.Get());
}
