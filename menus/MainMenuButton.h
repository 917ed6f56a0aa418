#pragma once
// Quits the level for the level list, then asks for an interstitial.
#include "menus/ButtonType.h"

class MainMenuButton : public ButtonType {
public:
    void OnButtonClick() override;
};
