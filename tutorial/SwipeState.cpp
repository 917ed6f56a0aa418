/*
 * Teaches a swipe in one of two modes: with a slotType the target is a station of that slot,
 * without one it is an item of foodType. StartState sets the gate, then ConfigureTutor searches
 * the gated objects, records foundTarget and animates the stroke. EndState applies the same choice
 * of mode to the object that reports the swipe.
 */
#include "tutorial/SwipeState.h"

#include "engine/core/GameObject.h"
#include "engine/util/Format.h"
#include "kitchen/Cell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/NoMatchFoodType.h"
#include "tutorial/Tutor.h"

// Indexed by the numeric value of Direction, so the order must stay up, down, left, right.
const std::array<const char*, 4> SwipeState::DIRECTION_LANG_KEY{"Direction_Up", "Direction_Down", "Direction_Left",
                                                                "Direction_Right"};

SwipeState::SwipeState(Direction direction, FoodTypeData foodType) : foodType(foodType), direction(direction) {}

// The food given here only takes part in the gate and in Describe; the target is matched by slot
// alone.
SwipeState::SwipeState(Direction direction, FoodTypeData foodType, SlotType slotType)
    : foodType(foodType), slotType(slotType), direction(direction) {}

void SwipeState::StartState(engine::GameObject* source, engine::GameObject* destination) {
    (void)source;
    (void)destination;
    ConfigureRaycast();
    ConfigureTutor();
}

void SwipeState::ConfigureRaycast() {
    // An absent food or slot is passed as NoMatchFoodType or SlotType::None, so the call has a
    // value for both.
    ChangeRaycast(foodType.value_or(NoMatchFoodType), slotType.value_or(SlotType::None), true);
}

void SwipeState::ConfigureTutor() {
    engine::Vector3 point = engine::Vector3::zero();
    std::string name;
    foundTarget = false;
    for (engine::GameObject* object : Gated()) {
        if (slotType) {
            const Cell* station = object->GetComponentInChildren<Cell>();
            if (!station || station->slotType != *slotType) continue;
            point = station->transform().position();
            name = SlotName(*slotType);
        } else {
            const DragAndDropItem* item = DragAndDropItem::GetMainItem(object);
            if (!item || !foodType || !(item->currentTypeID == *foodType)) continue;
            point = item->transform().position();
            name = FoodName(item->currentTypeID);
        }
        foundTarget = true;
        break;
    }
    Tutor* tutor = Presenter();
    // foundTarget is already settled here, so a missing presenter does not make the step
    // impossible. With no target the stroke is set up around zero, and the manager then ends the
    // tutorial because CanBeCompleted is false.
    if (!tutor) return;
    const float half = 0.5f * tutor->StrokeUnit();
    engine::Vector3 from = point;
    engine::Vector3 to = point;
    switch (direction) {
        // The stroke is one unit long and centred on the target. With a unit of 2 and a point at x
        // = 5, LEFT runs from x = 6 to x = 4.
        case Direction::UP: from.y -= half, to.y += half; break;
        case Direction::DOWN: from.y += half, to.y -= half; break;
        case Direction::LEFT: from.x += half, to.x -= half; break;
        case Direction::RIGHT: from.x -= half, to.x += half; break;
    }
    tutor->ActivateTutorPerson(true);
    tutor->SetTutorPositionAccordingToPointer(point);
    tutor->SetText(engine::Format(Term("Tutorial_Swipe"), name, Term(DIRECTION_LANG_KEY[static_cast<size_t>(direction)])));
    tutor->AnimateDrag(from, to);
}

bool SwipeState::EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) {
    (void)destination;
    // The swipe's direction is not compared: the event and its source decide.
    if (tutorialEvent != TutorialEvent::Swiped || !source) return false;
    if (slotType) {
        const Cell* station = source->GetComponentInChildren<Cell>();
        return station && station->slotType == *slotType;
    }
    const DragAndDropItem* item = DragAndDropItem::GetMainItem(source);
    return item && foodType && item->currentTypeID == *foodType;
}

std::string SwipeState::Describe() const {
    // Follows the numeric order of Direction, like DIRECTION_LANG_KEY.
    static const char* const kNames[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    std::string text = std::string("Swipe(") + kNames[static_cast<int>(direction)] + ", " +
                       (foodType ? Written(*foodType) : std::string("none"));
    if (slotType) text += " at " + ToString(*slotType);
    return text + ")";
}
