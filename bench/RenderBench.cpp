// Drawing 500 images and 100 texts at 1920 x 1080 with the software renderer (goal: under
// 4 ms a frame): the renderer alone, and a whole frame from a canvas tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/ui/Text.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/TextCache.h"

namespace {

using namespace engine;

const char* kSprites[] = {"Tea", "Coffee", "Simit", "Kebab", "Fries", "Soup", "Panel", "Button", "BarFill", "Coin",
                          "CustomerWoman", "CustomerMan", "StarFilled", "Tip", "Plate", "Fire"};

std::string Label(int i) { return "Order " + std::to_string(i) + ": tea and simit"; }

ScreenRect Cell(int i, int columns, float size) {
    int col = i % columns, row = i / columns;
    return {10.0f + col * (1900.0f / columns), 10.0f + (row % 20) * 53.0f, size, size};
}

void OpenOffscreen(SdlPlatform& platform, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!platform.Open() || !platform.IsOffscreen()) state.SkipWithError("no offscreen window");
}

void BM_RenderDrawList(benchmark::State& state) {
    SdlPlatform platform({1920, 1080, false});
    OpenOffscreen(platform, state);
    if (!platform.IsOpen()) return;
    FontLibrary fonts;
    TextCache texts(platform.renderer(), fonts);
    DrawListRenderer painter(platform.renderer(), platform.atlas(), texts);
    Letterbox box(1920, 1080);
    DrawList list;
    for (int i = 0; i < 500; ++i) list.AddImage(kSprites[i % 16], Cell(i, 25, 72.0f), Color::white());
    for (int i = 0; i < 100; ++i) {
        DrawCommand& t = list.AddText(Label(i), Cell(i * 5, 25, 72.0f), 24.0f, Color::black());
        t.rect.w = 300.0f;
    }
    SDL_Window* window = SDL_RenderGetWindow(platform.renderer());
    for (auto _ : state) {
        painter.Render(list, box, Color::black(), SDL_GetWindowSurface(window));
        SDL_RenderPresent(platform.renderer());
    }
    state.counters["commands"] = double(list.size());
}
BENCHMARK(BM_RenderDrawList)->Unit(benchmark::kMillisecond);

void BM_RenderCanvasFrame(benchmark::State& state) {
    Runtime::Get().Reset();
    SdlPlatform platform({1920, 1080, false});
    OpenOffscreen(platform, state);
    if (!platform.IsOpen()) return;
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto place = [](GameObject* go, ScreenRect r) {
        RectTransform& rt = RectTransform::Ensure(*go);
        rt.anchorMin = rt.anchorMax = {0.0f, 1.0f};
        rt.pivot = {0.0f, 1.0f};
        rt.sizeDelta = {r.w, r.h};
        rt.SetAnchoredPosition({r.x, -r.y});
    };
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Image", root);
        place(go, Cell(i, 25, 72.0f));
        go->AddComponent<Image>()->sprite = SpriteCatalogue::Get(kSprites[i % 16]);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Text", root);
        ScreenRect r = Cell(i * 5, 25, 72.0f);
        r.w = 300.0f;
        place(go, r);
        Text* text = go->AddComponent<Text>();
        text->text = Label(i);
        text->fontSize = 24;
    }
    platform.Step(1.0f / 60.0f);
    for (auto _ : state) platform.Step(1.0f / 60.0f);
    state.counters["commands"] = double(platform.LastDrawList().size());
    Runtime::Get().Reset();
}
BENCHMARK(BM_RenderCanvasFrame)->Unit(benchmark::kMillisecond);

}  // namespace
