/*
 * Forwards a click to the level's controller; without a controller the click does nothing.
 */
#include "menus/PauseButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/GamePlayController.h"

REGISTER_COMPONENT(PauseButton);

void PauseButton::OnButtonClick() {
    if (GamePlayController* level = GamePlayController::Instance.Get()) level->PauseTheGame();
}
