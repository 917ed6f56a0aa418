#pragma once
// Ends the level from the level-up pop-up without the level-up, so the result screen follows.
#include "engine/core/Ref.h"
#include "menus/ButtonType.h"
#include "menus/MenuSystem.h"

class EndGameButton : public ButtonType {
public:
    // The menu system among the button's parents, found when the scene starts.
    engine::Ref<MenuSystem> menuSystem;

    void Start() override;
    void OnButtonClick() override;
};
