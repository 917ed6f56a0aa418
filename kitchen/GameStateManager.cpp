/*
 * Keeps the current game state in step with the level by listening to six events of
 * GamePlayController. Start joins the handlers and OnDestroy takes the same ones off. Each handler
 * overwrites the one state field, so the event raised last decides what is read.
 */
#include "kitchen/GameStateManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/GamePlayController.h"

REGISTER_COMPONENT(GameStateManager);

using engine::Bind;

void GameStateManager::Awake() { Instance = this; }

void GameStateManager::Start() {
    GamePlayController::OnGamePause += Bind(this, &GameStateManager::PauseMenu);
    GamePlayController::OnGameResume += Bind(this, &GameStateManager::ResumeMenu);
    GamePlayController::OnGameStart += Bind(this, &GameStateManager::GameStartMenu);
    GamePlayController::OnGameQuit += Bind(this, &GameStateManager::GameQuitMenu);
    GamePlayController::OnEndOfGame += Bind(this, &GameStateManager::EndGameMenu);
    GamePlayController::OnGameBeforeEndOfGame += Bind(this, &GameStateManager::LevelUpPopUpMenu);
}

// Every handler joined in Start needs its counterpart here, because the events are reached through
// the class and do not end with this component.
void GameStateManager::OnDestroy() {
    GamePlayController::OnGamePause -= Bind(this, &GameStateManager::PauseMenu);
    GamePlayController::OnGameResume -= Bind(this, &GameStateManager::ResumeMenu);
    GamePlayController::OnGameStart -= Bind(this, &GameStateManager::GameStartMenu);
    GamePlayController::OnGameQuit -= Bind(this, &GameStateManager::GameQuitMenu);
    GamePlayController::OnEndOfGame -= Bind(this, &GameStateManager::EndGameMenu);
    GamePlayController::OnGameBeforeEndOfGame -= Bind(this, &GameStateManager::LevelUpPopUpMenu);
}
