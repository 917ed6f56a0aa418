/*
 * Holds a single state value that the event handlers and the setter both write without checking
 * the previous one. Readers get whatever was written last.
 */
#pragma once
// Turns the level events into one current game state. The one created last is Instance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kitchen/GameState.h"

class GameStateManager : public engine::Component {
public:
    inline static engine::Ref<GameStateManager> Instance;

    // Before any event arrives the state already reads as a running level.
    GameState currentGameState = GameState::InGame;
    GameState CurrentGameState() const { return currentGameState; }
    void SetCurrentGameState(GameState state) { currentGameState = state; }

    void PauseMenu() { currentGameState = GameState::Paused; }
    void ResumeMenu() { currentGameState = GameState::InGame; }
    void GameStartMenu() { currentGameState = GameState::InGame; }
    // Quitting and reaching the end give the same state, so a reader cannot tell them apart.
    void GameQuitMenu() { currentGameState = GameState::GameIsFinished; }
    void EndGameMenu() { currentGameState = GameState::GameIsFinished; }
    void LevelUpPopUpMenu() { currentGameState = GameState::LevelPopUpMenu; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
