#pragma once
// Drops every listener of the eight level events and of the tutorial's gating broadcast, and the
// drag state, so that a test starts and ends with no kitchen joined.
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"

inline void ClearLevelEvents() {
    for (auto* event : {&GamePlayController::OnGameStart, &GamePlayController::OnGamePause,
                        &GamePlayController::OnGameResume, &GamePlayController::OnGameRestart,
                        &GamePlayController::OnEndOfGame, &GamePlayController::OnGameQuit,
                        &GamePlayController::OnGameBeforeEndOfGame, &GamePlayController::OnResetGameMechanics})
        event->Clear();
    ITutorialManager::OnTutorialize.Clear();
    DragAndDropItem::ResetVariablesAtTheEndOfDrag();
}
