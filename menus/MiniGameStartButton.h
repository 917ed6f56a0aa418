#pragma once
// The main menu's way into the sugar mini-game: after the click sound and a short wait it
// loads the scene "MiniGame" in place of the open one.
#include "engine/routines/Routine.h"
#include "menus/ButtonType.h"

class MiniGameStartButton : public ButtonType {
public:
    static constexpr float BaseWait = 1.5f;
    inline static const std::string SceneName = "MiniGame";

    float additionalTime = 1.0f;

    void OnButtonClick() override;
    engine::Routine LoadMiniGame();

    void Configure(const engine::FieldReader& fields) override;
};
