#pragma once
// A state of the rotisserie's cycle: what its start does, which swipes it answers and which
// state follows it.
#include <memory>

#include "engine/core/Ref.h"
#include "kitchen/DonerMachine.h"

class DonerMachine::DonerState {
public:
    enum class Swipe { DOWN = 0, LEFT = 1 };

    engine::Ref<DonerMachine> donerMachine;

    explicit DonerState(DonerMachine* machine) : donerMachine(machine) {}
    virtual ~DonerState() = default;

    virtual void Start() {}
    virtual void HandleGesture(Swipe swipe) { (void)swipe; }
    virtual std::unique_ptr<DonerState> GetNextState() = 0;

    // The machine moves on to the next state and starts it.
    void NextState();

protected:
    // The completion of a routine this state started: moves on while the state is current.
    std::function<void()> MoveOnWhenDone();
};
