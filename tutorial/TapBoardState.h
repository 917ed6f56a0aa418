#pragma once
// A chopping step: only the boards answer, the hand taps on the board, the figure counts the
// taps left, and the step ends when the board releases its chopped item.
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "tutorial/TutorialState.h"

class TapBoardCell;

class TapBoardState : public TutorialState {
public:
    engine::Coroutine textUpdateRoutine;

    TapBoardState() = default;

    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    bool CanBeCompleted() const override { return foundBoard; }
    std::string Describe() const override { return "TapBoard"; }

    // The board the previous step dropped on when it is gated, else the first gated board.
    TapBoardCell* GetTapBoard(engine::GameObject* previousDestination);
    // Refreshes "Tutorial_Tap" with the taps left every 0.1 s.
    engine::Routine UpdateRemaningTap(engine::Ref<TapBoardCell> tapBoard);

private:
    bool foundBoard = false;
};
