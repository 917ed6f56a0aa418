/*
 * Runs one drag lesson from setup to the matching drop. StartState gates the scene by food and
 * slot type, picks an item and a target among the gated objects, then has the tutor point, speak
 * and animate between them. What it found is kept in two flags that decide whether the step can be
 * completed. EndState later judges a drop by its types, not by the objects picked at the start.
 */
#include "tutorial/DragItemState.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/TipCell.h"
#include "tutorial/Tutor.h"

DragItemState::DragItemState(FoodTypeData sourceFoodType, SlotType destinationSlotType)
    : sourceFoodType(sourceFoodType), destinationSlotType(destinationSlotType) {}

namespace {
// A null object or one without a main item counts as no match, so callers may pass a missing
// previous object.
bool HasFood(engine::GameObject* object, FoodTypeData foodType) {
    const DragAndDropItem* item = object ? DragAndDropItem::GetMainItem(object) : nullptr;
    return item && item->initialFoodTypeID == foodType;
}

// A drop station of the slot type; a source of that slot type takes no drops, so it is none.
bool HasStation(engine::GameObject* object, SlotType slotType) {
    const DragAndDropCell* cell = object ? object->GetComponentInChildren<DragAndDropCell>() : nullptr;
    return cell && cell->slotType == slotType && cell->AcceptsDrops();
}
}  // namespace

void DragItemState::StartState(engine::GameObject* source, engine::GameObject* destination) {
    // Gating comes before the lookups, because they accept only objects reported by IsGated or
    // Gated.
    ChangeRaycast(sourceFoodType, destinationSlotType, true);
    engine::GameObject* item = GetSourceObj(source);
    // The customer lookup takes the item just found, since the seat depends on what is being
    // dragged; stations ignore it.
    engine::GameObject* target =
        destinationSlotType == SlotType::Customer ? GetCustomer(item) : GetDestination(destination);
    // Set before either early return, so CanBeCompleted reflects this start even when there is no
    // tutor to show.
    foundSource = item != nullptr;
    foundTarget = target != nullptr;
    if (!item || !target) {
        engine::Log::Error(engine::Format("DragItemState: SourceItem or DestinationCell is NULL (Source? {0}, Dest? {1})",
                                          foundSource, foundTarget));
        return;
    }
    Tutor* tutor = Presenter();
    if (!tutor) return;
    tutor->ActivateTutorPerson(true);
    tutor->SetTutorPositionAccordingToPointer(RectOf(item), RectOf(target));
    tutor->SetText(GetTutorText(target));
    tutor->AnimateDrag(item->transform().position(), target->transform().position());
}

engine::GameObject* DragItemState::GetSourceObj(engine::GameObject* previousSource) {
    // Keeping a fitting previous item lets the hand continue with the object the player just
    // handled. The isOnCustomer test applies only to the search below.
    if (IsGated(previousSource) && HasFood(previousSource, sourceFoodType)) return previousSource;
    for (engine::GameObject* object : Gated()) {
        const DragAndDropItem* item = DragAndDropItem::GetMainItem(object);
        if (item && item->initialFoodTypeID == sourceFoodType && !item->isOnCustomer) return object;
    }
    engine::Log::Warning("DragItemState: SourceObj could NOT be found!");
    return nullptr;
}

engine::GameObject* DragItemState::GetDestination(engine::GameObject* previousCell) {
    if (IsGated(previousCell) && HasStation(previousCell, destinationSlotType)) return previousCell;
    for (engine::GameObject* object : Gated())
        if (HasStation(object, destinationSlotType)) return object;
    engine::Log::Warning("DragItemState: DestinationObj could NOT be found!");
    return nullptr;
}

// Without a main item the loop can only remember the first seat. Otherwise the first seat
// expecting an equal item wins: if seat 1 wants something else and seat 2 matches, seat 2 is
// returned, and seat 1 only if nothing matches.
engine::GameObject* DragItemState::GetCustomer(engine::GameObject* sourceItem) {
    DragAndDropItem* dragged = sourceItem ? DragAndDropItem::GetMainItem(sourceItem) : nullptr;
    CustomerCell* firstSeat = nullptr;
    for (engine::GameObject* object : Gated()) {
        CustomerCell* seat = object->GetComponentInChildren<CustomerCell>();
        if (!seat) continue;
        if (!firstSeat) firstSeat = seat;
        if (!dragged) continue;
        for (DragAndDropItem* expected : seat->GetExpectedItems())
            if (expected->Equals(dragged)) return seat->RootTransform();
    }
    if (firstSeat) return firstSeat->RootTransform();
    engine::Log::Warning("DragItemState: CustomerObj could NOT be found!");
    return nullptr;
}

std::string DragItemState::GetTutorText(engine::GameObject* destination) {
    std::string second;
    // Order matters: a station holding an item is named by that food, and only an empty one by its
    // slot. A null destination leaves the second name empty.
    if (destinationSlotType == SlotType::Customer) {
        second = Term("Customer");
    } else if (const DragAndDropItem* held = destination ? DragAndDropItem::GetMainItem(destination) : nullptr) {
        second = FoodName(held->initialFoodTypeID);
    } else if (const DragAndDropCell* cell = destination ? destination->GetComponentInChildren<DragAndDropCell>() : nullptr) {
        second = SlotName(cell->slotType);
    }
    return engine::Format(Term("Tutorial_Drag"), FoodName(sourceFoodType), second);
}

bool DragItemState::EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) {
    if (tutorialEvent != TutorialEvent::ItemDropped || !source || !destination) return false;
    const DragAndDropItem* item = DragAndDropItem::GetMainItem(source);
    const DragAndDropCell* cell = destination->GetComponentInChildren<DragAndDropCell>();
    // Both ends must be gated, so a drop of the right types outside the gated set does not end the
    // step.
    if (!item || !cell || !IsGated(source) || !IsGated(destination)) return false;
    return item->initialFoodTypeID == sourceFoodType && cell->slotType == destinationSlotType;
}

std::string DragItemState::Describe() const {
    return "Drag(" + Written(sourceFoodType) + " to " + ToString(destinationSlotType) + ")";
}
