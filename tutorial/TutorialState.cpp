/*
 * Gives tutorial steps their shared access to the running level: the manager, its presenter, the
 * gated objects and translated names. The path starts at GamePlayController::Instance and is
 * walked again on each call, so a step, which is shared between runs, keeps no pointer into a
 * level here. When a link is absent, the helpers answer with null, false or an empty result
 * instead of failing, and callers have to allow for that.
 */
#include "tutorial/TutorialState.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"
#include "tutorial/GameTutorialManager.h"

void TutorialState::ChangeRaycast(FoodTypeData foodType, SlotType slotType, bool condition) {
    ITutorialManager::ChangeRaycastAll(foodType, slotType, condition);
}

TutorialState* TutorialState::GetLast() {
    // Returns this step itself when nothing follows; the links must not form a ring, or the walk
    // would not end.
    TutorialState* last = this;
    while (last->NextState) last = last->NextState;
    return last;
}

GameTutorialManager* TutorialState::Manager() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    // The cast also gives null when the controller holds another kind of ITutorialManager.
    return controller ? dynamic_cast<GameTutorialManager*>(controller->tutorialManager.Get()) : nullptr;
}

Tutor* TutorialState::Presenter() {
    GameTutorialManager* manager = Manager();
    return manager ? manager->GetTutor() : nullptr;
}

// Builds a new list on each call, leaving out entries that resolve to null, so callers can use the
// pointers without checking them.
std::vector<engine::GameObject*> TutorialState::Gated() {
    std::vector<engine::GameObject*> gated;
    if (GameTutorialManager* manager = Manager())
        for (const auto& entry : manager->tutorializedObjects)
            if (engine::GameObject* object = entry.Get()) gated.push_back(object);
    return gated;
}

bool TutorialState::IsGated(const engine::GameObject* object) {
    if (!object) return false;
    const std::vector<engine::GameObject*> gated = Gated();
    return std::find(gated.begin(), gated.end(), object) != gated.end();
}

std::string TutorialState::FoodName(FoodTypeData foodType) {
    GamePlayController* controller = GamePlayController::Instance.Get();
    const DataManager* data = controller ? controller->dataManager.get() : nullptr;
    // Without a controller or its data the name is empty, and the sentence around it is still
    // shown.
    return data ? Term(data->GetFoodTypeString(foodType)) : std::string();
}

std::string TutorialState::SlotName(SlotType slotType) {
    GamePlayController* controller = GamePlayController::Instance.Get();
    const DataManager* data = controller ? controller->dataManager.get() : nullptr;
    return data ? Term(data->GetSlotTypeString(slotType)) : std::string();
}

std::string TutorialState::Term(const std::string& term) {
    // The text setter fixes right-to-left lines once, on the whole sentence.
    return term.empty() ? std::string() : engine::LocalizationManager::GetTranslation(term, false);
}

bool TutorialState::MainItemFood(engine::GameObject* object, FoodTypeData& foodType) {
    const DragAndDropItem* item = object ? DragAndDropItem::GetMainItem(object) : nullptr;
    if (!item) return false;
    // Written only on success; on false the caller's variable keeps its old value.
    foodType = item->initialFoodTypeID;
    return true;
}

engine::RectTransform* TutorialState::RectOf(engine::GameObject* object) {
    return object ? engine::RectTransform::Of(*object) : nullptr;
}

std::string TutorialState::Written(FoodTypeData foodType) {
    // The second part is written as its enum number, so value 1 under "Food" gives "Food/1".
    return std::string(ToString(foodType.foodTypePart1)) + "/" +
           std::to_string(static_cast<int>(foodType.foodTypePart2));
}
