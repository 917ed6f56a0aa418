#pragma once
// The rotisserie waiting for a swipe: left to turn the spit (isSlice false), or down to cut
// (isSlice true). Swipes that arrive while a cut runs are ignored until it ends.
#include "kitchen/DonerState.h"

class DonerMachine::ReadyState : public DonerMachine::DonerState {
public:
    bool isSlice = false;

    ReadyState(DonerMachine* machine, bool isSlice) : DonerState(machine), isSlice(isSlice) {}
    void HandleGesture(Swipe swipe) override;
    std::unique_ptr<DonerState> GetNextState() override;

    bool IsCutting() const { return cutting; }

private:
    bool cutting = false;
};
