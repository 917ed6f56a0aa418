#pragma once
// The overlay that closes the mini-game: its bar fills over a few seconds of game time, then
// the menu system goes back to the mini-game menu and the overlay hides the pause menu or the
// end screen, the mini-game's screen and itself. It is authored shown, so that it finds the
// two menus when it is created, and hides itself at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "rewards/screens/MiniGameTypes.h"

namespace engine {
class Image;
}

class MenuSystem;
class MinigameEndScreen;
class MiniGamePauseMenu;

class LoadingScreenMiniGame : public engine::Component {
public:
    static constexpr float BackFade = 0.5f;

    engine::Ref<engine::Image> loadingBar;
    engine::Ref<MinigameEndScreen> endScreen;
    engine::Ref<MiniGamePauseMenu> pauseMenu;
    engine::Ref<engine::GameObject> minigameCanvas;
    engine::Ref<MenuSystem> menuSystem;

    engine::Routine FillTheBar(float overTime, MiniGameLoadingType type);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;

private:
    void Close(MiniGameLoadingType type);
};
