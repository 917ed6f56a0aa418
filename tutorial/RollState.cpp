/*
 * Gates the plates of one food type, shows a diagonal stroke over the rollable ones, and ends when
 * an item whose main food is still that type is unlocked. StartState records in foundStation
 * whether a rollable plate exists, which CanBeCompleted then reports.
 */
#include "tutorial/RollState.h"

#include "engine/core/GameObject.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/RollablePlateCell.h"
#include "tutorial/Tutor.h"

RollState::RollState(FoodTypeData sourceType) : sourceType(sourceType) {}

void RollState::StartState(engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    engine::Log::Info("Tutorial: RollState - StartState");
    ChangeRaycast(sourceType, SlotType::Plate, true);
    foundStation = false;
    Tutor* tutor = Presenter();
    // Every rollable plate of the list is shown in turn: the last one stays.
    for (engine::GameObject* object : Gated()) {
        RollablePlateCell* station = object->GetComponentInChildren<RollablePlateCell>();
        if (!station) continue;
        foundStation = true;
        if (!tutor) continue;
        // Starts as the step's own food, the value at hand for the text before MainItemFood is
        // given the chance to replace it.
        FoodTypeData plate = sourceType;
        MainItemFood(object, plate);
        const engine::Vector3 at = station->transform().position();
        const float unit = tutor->StrokeUnit();
        tutor->ActivateTutorPerson(true);
        tutor->SetTutorPositionAccordingToPointer(at);
        tutor->SetText(engine::Format(Term("Tutorial_Roll"), FoodName(plate)));
        // Runs from upper left to lower right: around (2, 3) with a unit of 1, from (1.5, 3.5) to
        // (2.5, 2.5).
        tutor->AnimateDrag(at + engine::Vector3(-0.5f, 0.5f, 0.0f) * unit, at + engine::Vector3(0.5f, -0.5f, 0.0f) * unit);
    }
}

bool RollState::EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) {
    (void)destination;
    FoodTypeData plate;
    return tutorialEvent == TutorialEvent::ItemUnlocked && MainItemFood(source, plate) && plate == sourceType;
}
