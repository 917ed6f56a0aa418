/*
 * Passes the machine from one state to the next, either directly or as the completion of a
 * routine.
 */
#include "kitchen/DonerState.h"

void DonerMachine::DonerState::NextState() {
    DonerMachine* machine = donerMachine.Get();
    if (!machine) return;
    std::unique_ptr<DonerState> next = GetNextState();
    DonerState* started = next.get();
    // Keeps this state alive until the end of the call.
    std::unique_ptr<DonerState> previous = std::move(machine->donerState);
    // Installed before Start, so that a state which moves on at once finds itself current.
    machine->donerState = std::move(next);
    started->Start();
}

std::function<void()> DonerMachine::DonerState::MoveOnWhenDone() {
    engine::Ref<DonerMachine> machine = donerMachine;
    DonerState* self = this;
    return [machine, self] {
        DonerMachine* m = machine.Get();
        if (m && m->donerState.get() == self) self->NextState();
    };
}
