/*
 * Runs the shared button click, then asks the current level to restart; without a level only the
 * shared part happens.
 */
#include "menus/RestartButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/GamePlayController.h"

REGISTER_COMPONENT(RestartButton);

void RestartButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    if (GamePlayController* level = GamePlayController::Instance.Get()) level->RestartTheLevel();
}
