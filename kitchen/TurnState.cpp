/*
 * Runs the turn as a coroutine on the machine itself, passing it the MoveOnWhenDone callback, and
 * gives ReadyState as the successor. Without a machine no turn starts.
 */
#include "kitchen/TurnState.h"

#include "kitchen/ReadyState.h"

void DonerMachine::TurnState::Start() {
    if (DonerMachine* machine = donerMachine.Get()) machine->StartCoroutine(machine->Turn(MoveOnWhenDone()));
}

std::unique_ptr<DonerMachine::DonerState> DonerMachine::TurnState::GetNextState() {
    return std::make_unique<ReadyState>(donerMachine.Get(), true);
}
