#pragma once
// The in-level tutorial of a map scene, behind the kitchen's tutorial hooks: at the start of a
// taught level it takes the level's step list, relays each reported gameplay event to the
// current step and moves on when the step is done, shows the presenter, keeps the buttons
// below it disabled while a list runs, and holds tutorial mode. The first burned item of the
// installation starts the one-off garbage lesson.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/TutorialEvent.h"

namespace engine {
class Button;
}
class TutorialState;
class Tutor;

class GameTutorialManager : public engine::Component, public ITutorialManager {
public:
    using Buttons = std::vector<engine::Ref<engine::Button>>;

    TutorialState* currentState = nullptr;
    engine::Ref<::Tutor> tutor;
    // The buttons disabled while a list runs; none until captured.
    std::optional<Buttons> buttonsThatNeedsChange;

    void Awake() override;

    void Init() override;
    TutorialState* LoadTutorialStateList();
    void StartTutorial(engine::GameObject* source) override;
    void UpdateState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    void StartGarbageTutorial(engine::GameObject* source);
    // Leaves tutorial mode; directly has no effect.
    void EndTheTutorial(bool directly);
    void ActivateTheButtons(bool condition);
    static Buttons RemoveDeactivesFromList(const std::vector<engine::Button*>& buttons);

    TutorialState* GetCurrentState() const { return currentState; }
    ::Tutor* GetTutor() const { return tutor.Get(); }

private:
    // Starts the current step; ends the tutorial, logged, when nothing can complete it.
    void StartCurrentState(engine::GameObject* source, engine::GameObject* destination);
    void ResetTheStep();
};
