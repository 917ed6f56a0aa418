#pragma once
// The upgrade screen as its children see it. The screen itself comes later; until then its
// operations do nothing.
#include "engine/core/Component.h"

class UpgradeMenu : public engine::Component {
public:
    // Rebuilds the rows of a tab.
    virtual void InitializeTheButtons(int tabID) { (void)tabID; }
    // Turns on the tab toggle of that index and the others off.
    virtual void ActivateToggle(int index) { (void)index; }
};
