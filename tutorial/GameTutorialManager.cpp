#include "tutorial/GameTutorialManager.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(GameTutorialManager);

void GameTutorialManager::UpdateState(TutorialEvent, engine::GameObject*, engine::GameObject*) {
    // No step list runs yet: every event is ignored.
}

void GameTutorialManager::Init() { tutorializedObjects.clear(); }

void GameTutorialManager::StartTutorial(engine::GameObject*) {
    // No step list is loaded for any level yet, so tutorial mode stays off.
}
