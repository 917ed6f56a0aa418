/*
 * Starts the machine's Cook routine, handing it the step that moves on when done, and names
 * ReadyState as the next state.
 */
#include "kitchen/CookingState.h"

#include "kitchen/ReadyState.h"

void DonerMachine::CookingState::Start() {
    if (DonerMachine* machine = donerMachine.Get()) machine->StartCoroutine(machine->Cook(MoveOnWhenDone()));
}

std::unique_ptr<DonerMachine::DonerState> DonerMachine::CookingState::GetNextState() {
    return std::make_unique<ReadyState>(donerMachine.Get(), false);
}
