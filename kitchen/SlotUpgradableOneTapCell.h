#pragma once
// A tap station whose picture follows the saved upgrade level of its slot (a drink machine).
#include "kitchen/OneTapCell.h"

class SlotUpgradableOneTapCell : public OneTapCell {
public:
    void Start() override;
    void Upgrade() override;

    // The picture of "Prefabs/Map{0:D2}/{1} {2}" at the slot's level; with a sparkle unless
    // onStart.
    void UpgradeImageOfTheSlot(bool onStart);
};
