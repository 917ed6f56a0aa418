/*
 * Closes the scene's gated objects, then polls from a coroutine until a tip is showing and points
 * the presenter at it. Finding the tip only affects the display: EndState accepts a TipTaken event
 * whether or not FindTip has pointed at anything.
 */
#include "tutorial/TipState.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/util/Log.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/Tip.h"
#include "kitchen/TipCell.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/Tutor.h"

void TipState::StartState(engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    engine::Log::Info("Tutorial: TipState - StartState");
    ChangeRaycast(NoMatchFoodType, SlotType::None, true);  // tips are no listeners: they stay tappable
    // The step is no component, so the manager runs the coroutine for it.
    if (GameTutorialManager* manager = Manager()) manager->StartCoroutine(FindTip());
}

engine::Routine TipState::FindTip() {
    co_await engine::WaitForSeconds(0.1f);
    while (true) {
        // Together with the wait above, the first search comes about 0.2 s after the start. There
        // is no limit on the number of tries.
        co_await engine::WaitForSeconds(0.1f);
        Tip* tip = nullptr;
        for (Tip* candidate : engine::FindObjectsOfType<Tip>())
            if (candidate->isActiveAndEnabled()) {
                tip = candidate;
                break;
            }
        if (!tip) continue;
        if (Tutor* tutor = Presenter()) {
            tutor->ActivateTutorPointer(true, false);
            tutor->ActivateTutorPerson(true);
            tutor->SetText(Term("Tutorial_Tip"));
            tutor->ChangeTutorPointerPosition(tip->transform().position());
            tutor->SetTutorPositionAccordingToPointer(RectOf(&tip->gameObject()));
        }
        co_return;
    }
}

bool TipState::EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    if (tutorialEvent != TutorialEvent::TipTaken) return false;
    // The request for a customer is a side effect of ending the step, so EndState must not be used
    // as a mere test.
    if (GamePlayController* controller = GamePlayController::Instance.Get()) controller->CallNewCustomer();
    return true;
}

bool TipState::CanBeCompleted() const {
    const GamePlayController* controller = GamePlayController::Instance.Get();
    if (!controller) return false;
    // Asks for a seat that can hold a tip, not for a tip on show, because the tip may appear only
    // after the step has started.
    for (const auto& seat : controller->customerCells)
        if (seat && seat->tipCell) return true;
    return false;
}
