/*
 * Runs the step that waits for a customer: StartState sends the raycast broadcast and sets the
 * figure's text, and EndState accepts the entry event whatever its objects are.
 */
#include "tutorial/WaitNewCustomer.h"

#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/NoMatchFoodType.h"
#include "tutorial/Tutor.h"

void WaitNewCustomer::StartState(engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    engine::Log::Info("Tutorial: WaitCustomer - StartState");
    ChangeRaycast(NoMatchFoodType, SlotType::None, true);
    ConfigureTutor();
}

void WaitNewCustomer::ConfigureTutor() {
    Tutor* tutor = Presenter();
    // Without a presenter the step still runs, only without its text.
    if (!tutor) return;
    tutor->ActivateTutorPerson(true);
    tutor->SetText(Term("Tutorial_WaitCustomer"));
}

bool WaitNewCustomer::EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    return tutorialEvent == TutorialEvent::NewCustomerEntered;
}

bool WaitNewCustomer::CanBeCompleted() const {
    const GamePlayController* controller = GamePlayController::Instance.Get();
    // Needs customers still to come and at least one customer cell.
    return controller && !controller->noCustomerLeft && !controller->customerCells.empty();
}
