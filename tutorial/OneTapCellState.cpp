/*
 * Gates the scene to one food type's tap station, points the presenter at the first station found,
 * and later accepts only a CellTapped event from a station of that food. StartState must run
 * first, as it sets the foundStation flag behind CanBeCompleted.
 */
#include "tutorial/OneTapCellState.h"

#include "engine/core/GameObject.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/OneTapCell.h"
#include "tutorial/Tutor.h"

OneTapCellState::OneTapCellState(FoodTypeData foodType) : foodType(foodType) {}

void OneTapCellState::StartState(engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    ChangeRaycast(foodType, SlotType::OneTapCell, true);
    engine::Log::Info("Tutorial: OneTapCellState - StartState");
    foundStation = false;
    for (engine::GameObject* object : Gated()) {
        OneTapCell* station = object->GetComponentInChildren<OneTapCell>();
        if (!station) continue;
        // Set before the presenter is looked up: a scene without a presenter can still complete
        // the step.
        foundStation = true;
        if (Tutor* tutor = Presenter()) {
            tutor->ActivateTutorPointer(true, false);
            tutor->ActivateTutorPerson(true);
            tutor->SetText(GetTutorText());
            tutor->ChangeTutorPointerPosition(station->transform().position());
            tutor->SetTutorPositionAccordingToPointer(RectOf(&station->gameObject()));
        }
        return;
    }
}

std::string OneTapCellState::GetTutorText() const {
    const char* term = foodType.foodTypePart1 == FoodType_Part1::Drink ? "Tutorial_Fill" : "Tutorial_TakeOut";
    return engine::Format(Term(term), FoodName(foodType));
}

bool OneTapCellState::EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) {
    (void)destination;
    if (tutorialEvent != TutorialEvent::CellTapped || !source) return false;
    const OneTapCell* station = source->GetComponentInChildren<OneTapCell>();
    // The station's food is compared again here, so a tap on another food's station leaves the
    // step running.
    return station && station->foodTypeID == foodType;
}
