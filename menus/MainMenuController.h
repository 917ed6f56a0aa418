#pragma once
// Sets up a menu scene when it starts: game time running, the menu music in the main menu
// (every sound stopped elsewhere) and the main-menu game state.
#include "engine/core/Component.h"

class MainMenuController : public engine::Component {
public:
    void PlayMenuMusic();
    void Start() override;
};
