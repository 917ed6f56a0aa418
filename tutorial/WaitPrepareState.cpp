/*
 * Runs the step that waits for a station to finish. StartState broadcasts which items stay enabled
 * and shows the waiting text; EndState then looks for the ItemUnlocked event of the right station
 * or food. The optional slotType decides how both EndState and CanBeCompleted match: when set,
 * only the slot type counts, otherwise the food type does.
 */
#include "tutorial/WaitPrepareState.h"

#include "engine/core/GameObject.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/Cell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/OneTapCell.h"
#include "tutorial/Tutor.h"

// Leaves slotType empty, which selects matching by food type.
WaitPrepareState::WaitPrepareState(FoodTypeData foodType, Message message) : message(message), foodType(foodType) {}

WaitPrepareState::WaitPrepareState(FoodTypeData foodType, SlotType slotType, Message message)
    : message(message), foodType(foodType), slotType(slotType) {}

void WaitPrepareState::StartState(engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    engine::Log::Info("Tutorial: WaitPrepareState - StartState");
    ConfigureRaycast();
    ConfigureTutor();
}

void WaitPrepareState::ConfigureRaycast() {
    // Absent values fall back to the no-match food and SlotType::None, since the broadcast takes
    // plain values.
    ChangeRaycast(foodType.value_or(NoMatchFoodType), slotType.value_or(SlotType::None), true);
}

void WaitPrepareState::ConfigureTutor() {
    Tutor* tutor = Presenter();
    if (!tutor) return;
    // Only the PRODUCT text has a place for the food's name.
    const std::string text = message == Message::PRODUCT
                                 ? engine::Format(Term("Tutorial_WaitPrep_Product"), FoodName(foodType.value_or(NoMatchFoodType)))
                                 : Term("Tutorial_WaitPrep");
    tutor->ActivateTutorPerson(true);
    tutor->SetText(text);
}

bool WaitPrepareState::EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) {
    (void)destination;
    // The source is searched below, so an event without one cannot end the step.
    if (tutorialEvent != TutorialEvent::ItemUnlocked || !source) return false;
    if (slotType) {
        // Looks at the first Cell found on the source or beneath it.
        const Cell* station = source->GetComponentInChildren<Cell>();
        return station && station->slotType == *slotType;
    }
    FoodTypeData made;
    // Compares the main item's initial food type, so an item that started as another type does not
    // end the step.
    return foodType && MainItemFood(source, made) && made == *foodType;
}

// A station of the slot type, or an item of the food type being made or a station that makes it.
bool WaitPrepareState::CanBeCompleted() const {
    const GamePlayController* controller = GamePlayController::Instance.Get();
    if (!controller) return false;
    if (slotType) {
        for (const Cell* station : controller->GetComponentsInChildren<Cell>())
            if (station->slotType == *slotType) return true;
        return false;
    }
    // First looks for a gated item that already has the food type, then for a one-tap station that
    // could still make one.
    for (engine::GameObject* object : Gated()) {
        FoodTypeData made;
        if (MainItemFood(object, made) && foodType && made == *foodType) return true;
    }
    for (const OneTapCell* station : controller->GetComponentsInChildren<OneTapCell>())
        if (foodType && station->foodTypeID == *foodType) return true;
    return false;
}

std::string WaitPrepareState::Describe() const {
    const std::string food = foodType ? Written(*foodType) : std::string("none");
    // Food/1 with a slot type and PRODUCT reads "WaitProduct(Food/1 at ...)"; other combinations
    // read "Wait(Food/1)".
    if (message == Message::PRODUCT && slotType) return "WaitProduct(" + food + " at " + ToString(*slotType) + ")";
    return "Wait(" + food + ")";
}
