#pragma once
// The mini-game's pause: the button stops the game time and shows the menu; the menu goes on
// (time runs again) or leaves the mini-game through the loading overlay.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class LoadingScreenMiniGame;

class MiniGamePauseMenu : public engine::Component {
public:
    static constexpr float LeaveFillSeconds = 3.0f;

    engine::Ref<engine::Button> homeButton;
    engine::Ref<LoadingScreenMiniGame> miniLoadingScreen;
    bool isPaused = false;  // true while the menu is shown; the slingshot reads no input then

    void Resume();
    void GoMainMenu();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class MiniGamePauseButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> MiniGamePauseMenu;

    void ShowMinigamePauseMenu();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
};
