#pragma once
// Pauses the level; makes no click sound.
#include "menus/ButtonType.h"

class PauseButton : public ButtonType {
public:
    void OnButtonClick() override;
};
