#include "kitchen/ReadyState.h"

#include "kitchen/CookingState.h"
#include "kitchen/TurnState.h"

void DonerMachine::ReadyState::HandleGesture(Swipe swipe) {
    if (swipe == Swipe::LEFT && !isSlice) {
        NextState();
        return;
    }
    if (swipe != Swipe::DOWN || !isSlice || cutting) return;
    DonerMachine* machine = donerMachine.Get();
    if (!machine) return;
    cutting = true;
    machine->StartCoroutine(machine->Cut(MoveOnWhenDone()));
}

std::unique_ptr<DonerMachine::DonerState> DonerMachine::ReadyState::GetNextState() {
    if (isSlice) return std::make_unique<CookingState>(donerMachine.Get());
    return std::make_unique<TurnState>(donerMachine.Get());
}
