/*
 * Clears the level-up flag of the running level and then ends that level.
 */
#include "menus/EndGameButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/GamePlayController.h"

REGISTER_COMPONENT(EndGameButton);

void EndGameButton::Start() { menuSystem = GetComponentInParent<MenuSystem>(); }

void EndGameButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    GamePlayController* level = GamePlayController::Instance.Get();
    // Must precede EndOfTheGame, so that the ending finds the flag already cleared.
    if (level) level->levelUpInGame = false;
    PlayClickSound();
    if (level) level->EndOfTheGame();
}
