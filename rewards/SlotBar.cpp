/*
 * Spins one reel by running a ChooseCurrent coroutine for each strip, which walks the strip from
 * mark to mark through MoveTheObject. The strips share slotBoxes, the marks and moveDurations,
 * while each coroutine works out its own timing from the same time and round. Awake has to collect
 * the strips and marks before StartRotatingTheBar runs.
 */
#include "rewards/SlotBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "rewards/SlotBorderHolder.h"
#include "rewards/SlotImageHolder.h"

REGISTER_COMPONENT(SlotBar);

void SlotBar::Awake() {
    partArray.clear();
    for (SlotImageHolder* part : GetComponentsInChildren<SlotImageHolder>(true)) partArray.emplace_back(part);
    borders = GetComponentInChildren<SlotBorderHolder>(true);
}

// Falls back to the bar's own position when the index has no mark, so callers need no check.
engine::Vector3 SlotBar::Mark(int index) const {
    const SlotBorderHolder* marks = borders.Get();
    if (!marks || index < 0 || index >= static_cast<int>(marks->borders.size()) || !marks->borders[index])
        return transform().position();
    return marks->borders[index]->transform().position();
}

void SlotBar::StartRotatingTheBar(float time, int round, const std::vector<SlotBox>& slotBox,
                                  const std::vector<int>& valueArray) {
    slotBoxes = slotBox;
    moveDurations.clear();
    for (const auto& part : partArray) {
        if (!part) continue;
        // A strip below the middle mark has run out and re-enters from mark 2; one at or above the
        // middle leaves it for mark 0.
        const int borderCurrent = part->transform().position().y < Mark(1).y ? 1 : 0;
        StartCoroutine(ChooseCurrent(time, round, part, borderCurrent, valueArray));
    }
}

// valueArray is taken by value because the coroutine outlives the call that started it.
engine::Routine SlotBar::ChooseCurrent(float time, int round, engine::Ref<SlotImageHolder> part, int borderCurrent,
                                       std::vector<int> valueArray) {
    engine::Ref<SlotBar> self(this);
    const float interval = time / static_cast<float>(round);
    float step = interval / time;
    const float plus = 0.02f;
    float elapsed = 0.0f;
    bool spinning = true;
    while (elapsed < time) {
        // This sum is what elapsed becomes after the pass, so spinning turns false on the pass
        // that ends the loop. With time 3 and round 7, elapsed is about 2.56 after six passes and
        // 3.06 after the seventh.
        if (time <= plus + step + elapsed + interval * 0.5f) spinning = false;
        if (!part || !self) co_return;
        if (borderCurrent == 1) part->ChangeImage(slotBoxes, valueArray, spinning);
        step += plus;
        moveDurations.push_back(step);
        co_await MoveTheObject(engine::Ref<engine::Component>(part.Get()), Mark(borderCurrent + 1), Mark(borderCurrent), step);
        if (!self) co_return;
        borderCurrent = 1 - borderCurrent;
        // elapsed is counted rather than measured, so the frame rate does not change the number of
        // passes.
        elapsed = step + elapsed + interval * 0.5f;
        co_await engine::EndOfFrame{};
    }
}

engine::Routine SlotBar::MoveTheObject(engine::Ref<engine::Component> moved, engine::Vector3 from, engine::Vector3 to,
                                       float duration) {
    float t = 0.0f;
    while (t <= duration) {
        co_await engine::EndOfFrame{};
        engine::Component* target = moved.Get();
        if (!target) co_return;
        const float share = duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
        // The first write has share 0 and puts the object on from, which is how a strip jumps back
        // to the start mark.
        target->transform().SetPosition(from + (to - from) * share);
        t += engine::Time::deltaTime();
    }
}

