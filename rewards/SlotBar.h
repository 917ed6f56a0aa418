#pragma once
// One reel of the slot machine: two strips scrolling through three marks, one mark apart,
// each step 0.02 s slower than the one before; the last pass leaves the final column.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"
#include "rewards/SlotBox.h"

class SlotBorderHolder;
class SlotImageHolder;

class SlotBar : public engine::Component {
public:
    std::vector<engine::Ref<SlotImageHolder>> partArray;
    engine::Ref<SlotBorderHolder> borders;
    std::vector<SlotBox> slotBoxes;

    void StartRotatingTheBar(float time, int round, const std::vector<SlotBox>& slotBox, const std::vector<int>& valueArray);
    engine::Routine ChooseCurrent(float time, int round, engine::Ref<SlotImageHolder> part, int borderCurrent,
                                  std::vector<int> valueArray);
    static engine::Routine MoveTheObject(engine::Ref<engine::Component> moved, engine::Vector3 from, engine::Vector3 to,
                                         float duration);
    // Seconds of every move of the strips since the last start, in order (for the screen's tests).
    const std::vector<float>& MoveDurations() const { return moveDurations; }

    void Awake() override;

private:
    engine::Vector3 Mark(int index) const;
    std::vector<float> moveDurations;
};
