/*
 * Gates the tap boards, points at one of them and runs a coroutine on the manager that keeps the
 * count of remaining taps in the figure's text. The board comes from GetTapBoard, which uses the
 * destination of the event that ended the previous step. EndState waits for an ItemUnlocked event
 * whose destination holds a board, and stops the coroutine before the next step begins.
 */
#include "tutorial/TapBoardState.h"

#include "engine/core/GameObject.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/SpriteChangableItem.h"
#include "kitchen/TapBehaviour.h"
#include "kitchen/TapBoardCell.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/Tutor.h"

void TapBoardState::StartState(engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    engine::Log::Info("Tutorial: TapBoardState - StartState");
    ChangeRaycast(NoMatchFoodType, SlotType::TapBoard_0, true);
    TapBoardCell* board = GetTapBoard(destination);
    foundBoard = board != nullptr;
    if (!board) {
        engine::Log::Warning("Tutorial: TapBoardState - TapBoard could NOT be found!");
        return;
    }
    if (Tutor* tutor = Presenter()) {
        tutor->ActivateTutorPointer(true, false);
        tutor->ActivateTutorPerson(true);
        // Left blank until the coroutine writes its first count, a little over 0.1 s later.
        tutor->SetText("");
        tutor->ChangeTutorPointerPosition(board->transform().position());
        tutor->SetTutorPositionAccordingToPointer(RectOf(&board->gameObject()));
    }
    if (GameTutorialManager* manager = Manager()) textUpdateRoutine = manager->StartCoroutine(UpdateRemaningTap(board));
}

TapBoardCell* TapBoardState::GetTapBoard(engine::GameObject* previousDestination) {
    // The slot is checked here because the previous destination can be any gated object; the
    // fallback loop takes the first gated board without that check.
    if (IsGated(previousDestination))
        if (TapBoardCell* board = previousDestination->GetComponentInChildren<TapBoardCell>();
            board && board->slotType == SlotType::TapBoard_0)
            return board;
    for (engine::GameObject* object : Gated())
        if (TapBoardCell* board = object->GetComponentInChildren<TapBoardCell>()) return board;
    return nullptr;
}

engine::Routine TapBoardState::UpdateRemaningTap(engine::Ref<TapBoardCell> tapBoard) {
    co_await engine::EndOfFrame{};
    TapBoardCell* board = tapBoard.Get();
    if (!board) co_return;
    // The total and the item's name are read once and kept for the whole routine; tapCounter is
    // read anew on each pass.
    const int tapAmount = board->tapAmount;
    std::string name;
    const TapBehaviour* behaviour = board->tapBehaviour.Get();
    if (const SpriteChangableItem* item = behaviour ? behaviour->GetComponentInChildren<SpriteChangableItem>() : nullptr)
        name = FoodName(item->initialFoodTypeID);
    while (true) {
        co_await engine::WaitForSeconds(0.1f);
        // Resolved again after every wait, since the board may have gone in the meantime.
        board = tapBoard.Get();
        if (!board) co_return;
        // With a tapAmount of 5 and a tapCounter of 2 the text shows 3.
        if (Tutor* tutor = Presenter()) tutor->SetText(engine::Format(Term("Tutorial_Tap"), tapAmount - board->tapCounter, name));
    }
}

bool TapBoardState::EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    if (tutorialEvent != TutorialEvent::ItemUnlocked || !destination ||
        !destination->GetComponentInChildren<TapBoardCell>())
        return false;
    // While the board exists the loop has no end of its own, and left running it would write over
    // the next step's text.
    if (textUpdateRoutine)
        if (GameTutorialManager* manager = Manager()) manager->StopCoroutine(textUpdateRoutine);
    textUpdateRoutine = engine::Coroutine();
    return true;
}
