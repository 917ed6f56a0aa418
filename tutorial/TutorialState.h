#pragma once
// One step of a tutorial list: how it begins (the gating broadcast, where the pointer goes,
// what the figure says), which reported event ends it, and how it reuses the objects of the
// event that ended the step before it. Steps are made once by the step table and shared by
// every run of their list; the manager links them anew each time a list is taken.
#include <string>
#include <vector>

#include "data/FoodTypeData.h"
#include "data/SlotType.h"
#include "kitchen/TutorialEvent.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class GameTutorialManager;
class Tutor;

class TutorialState {
public:
    virtual ~TutorialState() = default;

    TutorialState* NextState = nullptr;
    TutorialState* PreviousState = nullptr;

    // source and destination: the objects of the event that ended the step before (may be none).
    virtual void StartState(engine::GameObject* source, engine::GameObject* destination) = 0;
    // True when the event completes this step.
    virtual bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) = 0;
    virtual void ChangeRaycast(FoodTypeData foodType, SlotType slotType, bool condition);

    // Asked right after StartState: whether anything in the scene can still complete this step.
    virtual bool CanBeCompleted() const = 0;
    // The step as the step table writes it: "Drag(Food/0 to Plate)".
    virtual std::string Describe() const = 0;

    // The nearest earlier step of class T (this one excluded), or none.
    template <class T>
    T* GetPrevious() const {
        for (TutorialState* at = PreviousState; at; at = at->PreviousState)
            if (T* found = dynamic_cast<T*>(at)) return found;
        return nullptr;
    }
    // The last step of the chain that follows this one.
    TutorialState* GetLast();

protected:
    // The manager of the running level, its presenter and its gated list.
    static GameTutorialManager* Manager();
    static Tutor* Presenter();
    static std::vector<engine::GameObject*> Gated();
    static bool IsGated(const engine::GameObject* object);

    // Translated names: the map's name of a food or slot type, a fixed term.
    static std::string FoodName(FoodTypeData foodType);
    static std::string SlotName(SlotType slotType);
    static std::string Term(const std::string& term);
    // The food type of an object's main item (its initial type); false when it has none.
    static bool MainItemFood(engine::GameObject* object, FoodTypeData& foodType);
    static engine::RectTransform* RectOf(engine::GameObject* object);
    // "Food/0", as the step table writes a food type.
    static std::string Written(FoodTypeData foodType);
};
