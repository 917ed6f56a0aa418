#pragma once
// Quits the application.
#include "menus/ButtonType.h"

class GameQuitButton : public ButtonType {
public:
    void OnButtonClick() override;
};
