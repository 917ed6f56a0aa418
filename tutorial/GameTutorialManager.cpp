/*
 * Walks a linked list of TutorialState steps, one current at a time. Init picks the list,
 * StartTutorial disables the buttons and starts the first step, and UpdateState asks the current
 * step whether an event ends it, then follows NextState or ends the tutorial. currentState and
 * isTutorialActive decide together whether events are heard, so Init must come before
 * StartTutorial. StartGarbageTutorial cuts into this flow by putting another list in front.
 */
#include "tutorial/GameTutorialManager.h"

#include "data/SaveManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/NoMatchFoodType.h"
#include "tutorial/OneTapCellState.h"
#include "tutorial/Tutor.h"
#include "tutorial/TutorialState.h"
#include "tutorial/TutorialStateList.h"

REGISTER_COMPONENT(GameTutorialManager);

void GameTutorialManager::Awake() { tutor = GetComponentInChildren<::Tutor>(true); }

void GameTutorialManager::Init() {
    tutorializedObjects.clear();
    currentState = LoadTutorialStateList();
}

TutorialState* GameTutorialManager::LoadTutorialStateList() {
    const GamePlayController* controller = GamePlayController::Instance.Get();
    if (!controller) return nullptr;
    // The lookup uses the level after the last played one: a lastPlayedLevelID of 4 asks for level
    // 5.
    return TutorialStateList::GetState(controller->mapID, controller->lastPlayedLevelID + 1);
}

void GameTutorialManager::StartTutorial(engine::GameObject* source) {
    const GamePlayController* controller = GamePlayController::Instance.Get();
    if (!currentState || (controller && controller->isGameFinished)) return;
    // Captured once per run. A lesson that cuts in calls this again while the buttons are already
    // disabled; a new capture would drop them all and EndTheTutorial could not enable them again.
    if (!buttonsThatNeedsChange) buttonsThatNeedsChange = RemoveDeactivesFromList(GetComponentsInChildren<engine::Button>(true));
    ActivateTheButtons(false);
    isTutorialActive = true;
    if (::Tutor* presenter = tutor.Get()) presenter->ActivateTheTutorial(true);
    StartCurrentState(source, nullptr);
}

void GameTutorialManager::UpdateState(TutorialEvent tutorialEvent, engine::GameObject* source,
                                      engine::GameObject* destination) {
    // After the garbage list has started, the same event still goes on to its first step below.
    if (tutorialEvent == TutorialEvent::ItemBurned && !SaveManager::GetIsGarbageTutorialCompleted())
        StartGarbageTutorial(source);
    if (!isTutorialActive || !currentState) return;
    if (!currentState->EndState(tutorialEvent, source, destination)) return;

    TutorialState* next = currentState->NextState;
    // The old step is cleared before the next one starts, because Deactivate would otherwise hide
    // what the new step has just shown.
    ResetTheStep();
    if (!next) {
        EndTheTutorial(false);
        return;
    }
    currentState = next;
    StartCurrentState(source, destination);
}

void GameTutorialManager::ResetTheStep() {
    if (::Tutor* presenter = tutor.Get()) presenter->Deactivate();
    ChangeRaycastAll(NoMatchFoodType, SlotType::None, false);
    tutorializedObjects.clear();
}

void GameTutorialManager::StartGarbageTutorial(engine::GameObject* source) {
    ResetTheStep();
    TutorialState* garbage = TutorialStateList::GetState("GARBAGE");
    // Hooks the end of the garbage list to an earlier tap step of the interrupted list, so that
    // lesson resumes there.
    if (garbage && currentState) garbage->GetLast()->NextState = currentState->GetPrevious<OneTapCellState>();
    if (!isTutorialActive) Init();
    currentState = garbage;
    StartTutorial(source);
    SaveManager::SetIsGarbageTutorialCompleted(true);
}

void GameTutorialManager::EndTheTutorial(bool directly) {
    (void)directly;
    ChangeRaycastAll(NoMatchFoodType, SlotType::None, false);
    currentState = nullptr;
    if (::Tutor* presenter = tutor.Get()) presenter->ActivateTheTutorial(false);
    isTutorialActive = false;
    ActivateTheButtons(true);
    // Dropped only after the buttons are enabled from it; the empty optional makes the next run
    // capture afresh.
    buttonsThatNeedsChange.reset();
}

void GameTutorialManager::ActivateTheButtons(bool condition) {
    if (!buttonsThatNeedsChange) return;
    for (const auto& entry : *buttonsThatNeedsChange)
        if (engine::Button* button = entry.Get()) button->SetInteractable(condition);
}

GameTutorialManager::Buttons GameTutorialManager::RemoveDeactivesFromList(const std::vector<engine::Button*>& buttons) {
    Buttons kept;
    for (engine::Button* button : buttons)
        if (button && button->interactable()) kept.emplace_back(button);
    return kept;
}

// A step that nothing in the scene can complete would hold the level for ever: the lesson
// ends there, with one error naming the list and the step, and the level plays on.
void GameTutorialManager::StartCurrentState(engine::GameObject* source, engine::GameObject* destination) {
    TutorialState* step = currentState;
    step->StartState(source, destination);
    // If StartState itself moved the list on, this step is no longer current and must not end the
    // tutorial.
    if (currentState != step || step->CanBeCompleted()) return;
    std::string listKey = "?";
    int index = 0;
    TutorialStateList::Locate(step, listKey, index);
    engine::Log::Error(engine::Format(
        "GameTutorialManager: list {0} cannot go on: nothing in the scene can complete step {1}, {2}; the tutorial ends",
        listKey, index, step->Describe()));
    ResetTheStep();
    EndTheTutorial(false);
}
