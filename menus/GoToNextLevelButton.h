#pragma once
// Leaves the finished level for the upgrade screen, then asks for an interstitial.
#include "menus/ButtonType.h"

class GoToNextLevelButton : public ButtonType {
public:
    void OnButtonClick() override;
};
