#pragma once
// The in-level tutorial as the kitchen sees it: the one entry of gameplay events, the flag of
// tutorial mode and the gating broadcast that switches the kitchen's input. GameTutorialManager
// (tutorial) is the implementation; the kitchen reaches the running level's through
// GamePlayController::tutorialManager.
#include <vector>

#include "data/FoodTypeData.h"
#include "data/SlotType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "kitchen/TutorialEvent.h"

class ITutorialManager {
public:
    using Tutorialize = engine::Handler<FoodTypeData, SlotType, bool>;

    virtual ~ITutorialManager() = default;

    // The root objects the gating of the current step left enabled, in the order they answered.
    std::vector<engine::Ref<engine::GameObject>> tutorializedObjects;
    bool isTutorialActive = false;

    // The gating broadcast; listeners are called in the order they joined.
    inline static engine::Event<FoodTypeData, SlotType, bool> OnTutorialize;

    // Gameplay events, reported after the fact; source and destination may be none.
    virtual void UpdateState(TutorialEvent tutorialEvent, engine::GameObject* source,
                             engine::GameObject* destination) = 0;
    // Level start: Init, then StartTutorial(none). A level without a list changes nothing.
    virtual void Init() = 0;
    virtual void StartTutorial(engine::GameObject* source) = 0;

    // Raises the gating broadcast; with no listener it does nothing.
    static void ChangeRaycastAll(FoodTypeData foodType, SlotType slotType, bool condition) {
        OnTutorialize.Invoke(foodType, slotType, condition);
    }
    bool IsTutorialActive() const { return isTutorialActive; }
};
