/*
 * Runs the shared click, moves the running level on if there is one, and sends the interstitial
 * request either way.
 */
#include "menus/GoToNextLevelButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/GamePlayController.h"
#include "menus/InterstitialRequest.h"

REGISTER_COMPONENT(GoToNextLevelButton);

void GoToNextLevelButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    if (GamePlayController* level = GamePlayController::Instance.Get()) level->GoToNextLevel();
    InterstitialRequest::Send();
}
