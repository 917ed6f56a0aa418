/*
 * Runs the shared button click, plays the click sound once more, then resumes the current level if
 * there is one.
 */
#include "menus/ResumeButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/GamePlayController.h"

REGISTER_COMPONENT(ResumeButton);

void ResumeButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    PlayClickSound();
    if (GamePlayController* level = GamePlayController::Instance.Get()) level->ResumeTheGame();
}
