// Hit-testing the interface: RaycastAll over 1,000 graphics, every one tested (goal: under
// 10 us), and over 10,000 (goal: under 100 us).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::zero();
    rt->sizeDelta = {w, h};
    rt->SetAnchoredPosition({x, y});
    return go;
}

// A menu-like screen: panels (canvas group, image, mask unless unmasked) of 7 x 7 cells, five
// panels a row, each cell an image with a button; every 7th cell also has a label. 20 panels
// make 20 + 980 = 1,000 graphics (plus the labels, which are not hit-test targets).
GameObject* BuildMenu(bool masked = true, int panels = 20) {
    Runtime::Get().Reset();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int p = 0; p < panels; ++p) {
        float px = float(p % 5) * 384.0f, py = float(p / 5) * 270.0f;
        GameObject* panel = Box("Panel" + std::to_string(p), canvas, px, py, 384, 270);
        panel->AddComponent<CanvasGroup>();
        panel->AddComponent<Image>();
        if (masked) panel->AddComponent<Mask>();
        for (int c = 0; c < 49; ++c) {
            GameObject* cell = Box("Cell" + std::to_string(c), panel, float(c % 7) * 54.0f, float(c / 7) * 38.0f, 50, 34);
            cell->AddComponent<Image>();
            cell->AddComponent<Button>();
            if (c % 7 == 0) {
                auto* label = Box("Label", cell, 0, 0, 50, 34)->AddComponent<Text>();
                label->raycastTarget = false;
            }
        }
    }
    return canvas;
}

// 1,000 images stacked under one point: every one of them is a hit.
void BuildStack() {
    Runtime::Get().Reset();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* parent = canvas;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = Box("Layer" + std::to_string(i), i % 10 == 0 ? canvas : parent, 0, 0, 200, 200);
        go->AddComponent<Image>();
        parent = go;
    }
}

// Hit-tests the built screen at one point in every round, then clears the runtime; fails when
// a round does not find the expected number of graphics under the point.
void RaycastAt(benchmark::State& state, Vector2 point, size_t expectedHits) {
    PointerEventData data;
    data.position = point;
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        EventSystem::Get().RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
        if (results.size() != expectedHits) {
            state.SkipWithError("the hit-test did not find the graphics under the point");
            break;
        }
    }
    state.counters["hits"] = double(results.size());
    Runtime::Get().Reset();
}

// The point falls on cell 4 of panel 12: the cell's image and the panel's.
constexpr Vector2 kOnACell{960 + 219, 540 + 19};

void BM_RaycastAll_MenuOf1000Graphics(benchmark::State& state) {
    BuildMenu();
    RaycastAt(state, kOnACell, 2);
}
BENCHMARK(BM_RaycastAll_MenuOf1000Graphics)->Unit(benchmark::kMicrosecond);

// The same screen without masks: nothing can be skipped, every one of the 1,000 graphics is
// laid out and tested.
void BM_RaycastAll_UnmaskedMenuOf1000Graphics(benchmark::State& state) {
    BuildMenu(false);
    RaycastAt(state, kOnACell, 2);
}
BENCHMARK(BM_RaycastAll_UnmaskedMenuOf1000Graphics)->Unit(benchmark::kMicrosecond);

// Ten times as many panels, the rows below the screen: 200 + 9,800 = 10,000 graphics, all tested.
void BM_RaycastAll_UnmaskedMenuOf10000Graphics(benchmark::State& state) {
    BuildMenu(false, 200);
    RaycastAt(state, kOnACell, 2);
}
BENCHMARK(BM_RaycastAll_UnmaskedMenuOf10000Graphics)->Unit(benchmark::kMicrosecond);

// The unmasked menu with the cell under the point moved away before every other hit-test and
// back before the next: the cost of a hit-test that finds the screen changed. Fails when a
// hit-test misses the move (the cell's image is a hit only while it is back).
void BM_RaycastAll_UnmaskedMenuOf1000Graphics_HitCellMoved(benchmark::State& state) {
    GameObject* cell = BuildMenu(false)->Find("Panel13/Cell0");
    if (!cell) {
        state.SkipWithError("no cell to move");
        return;
    }
    PointerEventData data;
    data.position = kOnACell;
    std::vector<RaycastResult> results;
    float step = 1000.0f;
    for (auto _ : state) {
        cell->transform().localPosition.x += step;
        EventSystem::Get().RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
        if (results.size() != (step > 0.0f ? 1u : 2u)) {
            state.SkipWithError("a hit-test after a move did not take the move in");
            break;
        }
        step = -step;
    }
    state.counters["hits"] = double(results.size());
    Runtime::Get().Reset();
}
BENCHMARK(BM_RaycastAll_UnmaskedMenuOf1000Graphics_HitCellMoved)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll_1000StackedHits(benchmark::State& state) {
    BuildStack();
    RaycastAt(state, {100, 100}, 1000);
}
BENCHMARK(BM_RaycastAll_1000StackedHits)->Unit(benchmark::kMicrosecond);

void BM_DrawList_MenuOf1000Graphics(benchmark::State& state) {
    BuildMenu();
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        UiDrawList::Collect(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = double(items.size());
    Runtime::Get().Reset();
}
BENCHMARK(BM_DrawList_MenuOf1000Graphics)->Unit(benchmark::kMicrosecond);

}  // namespace
