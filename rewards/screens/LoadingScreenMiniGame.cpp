/*
 * Runs the closing of the mini-game as a coroutine. FillTheBar advances the bar frame by frame and
 * then hands over to the menu system, whose GoBack gets Close as its callback. Close works on the
 * objects that Awake looked up, so Awake has to run before the overlay is used.
 */
#include "rewards/screens/LoadingScreenMiniGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "menus/LoadingScreen.h"
#include "menus/MenuSystem.h"
#include "rewards/screens/MiniGameManager.h"
#include "rewards/screens/MiniGamePauseMenu.h"
#include "rewards/screens/MinigameEndScreen.h"

REGISTER_COMPONENT(LoadingScreenMiniGame);

void LoadingScreenMiniGame::Configure(const engine::FieldReader& fields) {
    loadingBar = fields.ReadComponent<engine::Image>("loadingBar");
    menuSystem = fields.ReadComponent<MenuSystem>("menuSystem");
}

void LoadingScreenMiniGame::Awake() {
    if (engine::GameObject* parent = gameObject().parent()) {
        endScreen = parent->GetComponentInChildren<MinigameEndScreen>();
        pauseMenu = parent->GetComponentInChildren<MiniGamePauseMenu>();
    }
    if (MiniGameManager* manager = GetComponentInParent<MiniGameManager>()) minigameCanvas = &manager->gameObject();
    gameObject().SetActive(false);
}

void LoadingScreenMiniGame::OnEnable() {
    // The same overlay serves every closing, so the bar is emptied each time it is shown.
    if (engine::Image* bar = loadingBar.Get()) bar->SetFillAmount(0.0f);
}

engine::Routine LoadingScreenMiniGame::FillTheBar(float overTime, MiniGameLoadingType type) {
    engine::Ref<LoadingScreenMiniGame> self(this);
    const float startTime = engine::Time::time();
    // With an overTime of 0 or less the loop is skipped and the way back starts at once.
    while (engine::Time::time() - startTime < overTime) {
        LoadingScreen::FillStep(loadingBar.Get(), engine::Time::time() - startTime, overTime);
        co_await engine::NextFrame();
        // The overlay can be destroyed during the wait, so the reference is tested before any
        // member is touched again.
        if (!self) co_return;
    }
    MenuSystem* menus = menuSystem.Get();
    if (!menus) co_return;
    menus->GoBack(BackFade, [self, type] {
        if (self) self->Close(type);
    });
}

void LoadingScreenMiniGame::Close(MiniGameLoadingType type) {
    if (type == MiniGameLoadingType::Pause && pauseMenu) pauseMenu->gameObject().SetActive(false);
    if (type == MiniGameLoadingType::GameEnd && endScreen) endScreen->gameObject().SetActive(false);
    // Deactivating the screen brings on MiniGameManager's OnDisable, which destroys the round's
    // cubes and sets the game state back to InMainMenu.
    if (minigameCanvas) minigameCanvas->SetActive(false);
    gameObject().SetActive(false);
}
