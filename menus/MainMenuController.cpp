/*
 * Prepares a menu scene in Start, choosing between menu music and silence by the scene's name; a
 * missing sound or state manager just skips its part.
 */
#include "menus/MainMenuController.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "kitchen/GameStateManager.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(MainMenuController);

void MainMenuController::PlayMenuMusic() {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayLevelMusic(0);
}

void MainMenuController::Start() {
    engine::Time::SetTimeScale(1.0f);
    // Matches any scene whose name contains "MainMenu", so a suffix on the name still gets the
    // music.
    if (engine::SceneManager::GetActiveScene().name().find("MainMenu") != std::string::npos) PlayMenuMusic();
    else if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->StopAllEvents();
    if (GameStateManager* state = GameStateManager::Instance.Get()) state->SetCurrentGameState(GameState::InMainMenu);
}
