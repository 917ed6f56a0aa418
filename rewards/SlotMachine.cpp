/*
 * Draws the symbols a row of reels will stop on and starts each reel with them. Start sums the
 * weights and fills valueList, whose size sets the range of the draws, so it has to run before a
 * spin. StarSlotMachine then hands each SlotBar its column, while ReturnPercentage is a separate
 * chance test that does not touch the reels.
 */
#include "rewards/SlotMachine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "rewards/SlotBar.h"
#include "rewards/SlotImageHolder.h"

REGISTER_COMPONENT(SlotMachine);

void SlotMachine::Awake() {
    slotArray.clear();
    for (SlotBar* bar : GetComponentsInChildren<SlotBar>(true)) slotArray.emplace_back(bar);
}

void SlotMachine::Start() {
    totalPrize = 0.0f;
    for (const SlotBox& box : slotBoxes) totalPrize += static_cast<float>(box.percentage);
    if (static_cast<int>(slotBoxes.size()) < SlotImageHolder::kSpinningSymbols)
        engine::Log::Error("SlotMachine: the symbol table holds " + std::to_string(slotBoxes.size()) +
                           " boxes; at least 20 are needed");
    FillValueList();
}

void SlotMachine::FillValueList() {
    valueList.clear();
    for (int i = 0; i < static_cast<int>(slotBoxes.size()); ++i) valueList.push_back(i);
}

// Clears and returns the caller's own vector, so one list can serve several draws and the result
// can be indexed directly.
std::vector<int>& SlotMachine::CreateRandomList(int size, std::vector<int>& randomList) const {
    randomList.clear();
    for (int n = 0; n < size; ++n) randomList.push_back(engine::Random::Range(0, static_cast<int>(valueList.size())));
    return randomList;
}

// The list loses the removed values; a removal that would empty it refills it instead, so
// the draws never run out of symbols.
void SlotMachine::RemoveList(const std::vector<int>& removedList) {
    std::vector<int> kept;
    // Repeated values collapse to one here: 0 to 24 with {3, 3, 7} removed leaves 23 values.
    for (int value : valueList)
        if (std::find(removedList.begin(), removedList.end(), value) == removedList.end() &&
            std::find(kept.begin(), kept.end(), value) == kept.end())
            kept.push_back(value);
    if (kept.empty()) {
        FillValueList();
        return;
    }
    valueList = std::move(kept);
}

void SlotMachine::StarSlotMachine(float time, int round) {
    if (slotBoxes.empty()) {
        engine::Log::Error("SlotMachine: no symbols to show");
        return;
    }
    std::vector<int> list;
    // Drawn once before the loop, so each reel gets the same middle symbol.
    const int shared = CreateRandomList(3, list)[1];
    for (size_t i = 0; i < slotArray.size(); ++i) {
        CreateRandomList(3, list);
        if (i == 1) RemoveList(list);
        // More rounds in the same time mean shorter moves: with 7 rounds the reels get 7, 14 and
        // 21, and their step starts from 1/7, 1/14 and 1/21 s.
        if (SlotBar* bar = slotArray[i].Get())
            bar->StartRotatingTheBar(time, round * static_cast<int>(i + 1), slotBoxes, {list[0], shared, list[1]});
    }
}

bool SlotMachine::ReturnPercentage(float percentage, int prizeId) const {
    const int a = engine::Random::Range(1, 100);
    const int b = engine::Random::Range(1, 100);
    // totalPrize stays 0 until Start has summed the weights, and this test also keeps the division
    // below from a zero total.
    if (prizeId < 0 || prizeId >= static_cast<int>(slotBoxes.size()) || totalPrize <= 0.0f) return false;
    // Both rolls must pass. A box of weight 10 in a total of 200 has a share of 5, so b may be at
    // most 5, whatever percentage is.
    return percentage >= static_cast<float>(a) &&
           static_cast<float>(slotBoxes[prizeId].percentage) * 100.0f / totalPrize >= static_cast<float>(b);
}

