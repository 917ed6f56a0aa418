#pragma once
// A standalone slot-machine display: a row of reels that spin for a while, later reels faster,
// and stop with one shared symbol in the middle row. It pays, saves and reports nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "rewards/SlotBox.h"

class SlotBar;

class SlotMachine : public engine::Component {
public:
    std::vector<SlotBox> slotBoxes;  // at least 20
    std::vector<engine::Ref<SlotBar>> slotArray;
    float totalPrize = 0.0f;
    std::vector<int> valueList;  // symbol indexes still drawn from

    void StartTheSlotMachine() { StarSlotMachine(3.0f, 7); }
    void StartTheSlotMachine(float, int) {}
    void StarSlotMachine(float time, int round);
    std::vector<int>& CreateRandomList(int size, std::vector<int>& randomList) const;
    void RemoveList(const std::vector<int>& removedList);
    bool ReturnPercentage(float percentage, int prizeId) const;

    void Awake() override;
    void Start() override;

private:
    void FillValueList();
};
