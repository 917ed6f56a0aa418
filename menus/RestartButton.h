#pragma once
// Plays the level again from its start.
#include "menus/ButtonType.h"

class RestartButton : public ButtonType {
public:
    void OnButtonClick() override;
};
