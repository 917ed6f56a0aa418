#pragma once
// A listener of the tutorial's input gating: decides by its own rule whether the broadcast
// names it and switches its input accordingly.
#include "data/FoodTypeData.h"
#include "data/SlotType.h"

class ITutorialize {
public:
    virtual ~ITutorialize() = default;
    virtual void StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) = 0;
};
