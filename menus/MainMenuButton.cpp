/*
 * Handles a tap with the base button's work first; the interstitial request goes out even when no
 * level exists.
 */
#include "menus/MainMenuButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/GamePlayController.h"
#include "menus/InterstitialRequest.h"

REGISTER_COMPONENT(MainMenuButton);

void MainMenuButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    if (GamePlayController* level = GamePlayController::Instance.Get()) level->QuitTheGame();
    InterstitialRequest::Send();
}
