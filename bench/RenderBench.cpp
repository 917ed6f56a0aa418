// The software renderer at 1920 x 1080 against the machine: a memcpy of one frame's pixels, then
// 500 images and 100 texts (the renderer alone, and a whole frame from a canvas tree), and one
// full-screen picture steady and fading. Goals: the 600 commands at most 6 times the memcpy; the
// fading picture at most 1.5 times the steady one. Each checks a pixel of what it drew.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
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

// Times the software drawing path in a hidden window, from a hand-built draw list and from a
// canvas tree, with a plain memory copy as the yardstick. Cell and Label lay out the same grid of
// images and texts for both, so their figures can be compared. Each drawing benchmark opens its
// own platform, leaves at once if that failed, and builds its scene before the timed loop. The two
// that call the painter directly then read a pixel back from the window's surface, so a run that
// drew nothing is reported as an error.
const char* kSprites[] = {"Tea", "Coffee", "Simit", "Kebab", "Fries", "Soup", "Panel", "Button", "BarFill", "Coin",
                          "CustomerWoman", "CustomerMan", "StarFilled", "Tip", "Plate", "Fire"};

std::string Label(int i) { return "Order " + std::to_string(i) + ": tea and simit"; }

// Columns are 1900 / columns apart and rows 53, wrapping after 20 rows. With 25 columns, cell 27
// is column 2, row 1, at (162, 63), and 500 cells fill the grid exactly once. At size 72
// neighbouring rows overlap by 19 pixels.
ScreenRect Cell(int i, int columns, float size) {
    int col = i % columns, row = i / columns;
    return {10.0f + col * (1900.0f / columns), 10.0f + (row % 20) * 53.0f, size, size};
}

// The driver must be chosen before Open. The last argument 0 keeps a driver already set in the
// environment, which is why IsOffscreen is tested too. SkipWithError only marks the run and does
// not leave the benchmark, so callers must test IsOpen themselves.
void OpenOffscreen(SdlPlatform& platform, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!platform.Open() || !platform.IsOffscreen()) state.SkipWithError("no offscreen window");
}

// The first factor is a size_t, so the whole product is computed in that type: 8,294,400 bytes.
constexpr size_t kFrameBytes = size_t(1920) * 1080 * 4;

void BM_MemcpyOfOneFrame(benchmark::State& state) {
    // Different fill values let the check after the loop tell a copied byte (7) from an untouched
    // one (0).
    std::vector<unsigned char> from(kFrameBytes, 7), to(kFrameBytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        // A compiler barrier, against the identical copies being merged or dropped.
        benchmark::ClobberMemory();
    }
    if (to[kFrameBytes / 2] != 7) state.SkipWithError("nothing was copied");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFrameBytes));
}
BENCHMARK(BM_MemcpyOfOneFrame)->Unit(benchmark::kMillisecond);

// The window's pixel at the reference point (x, y), y from the top.
SDL_Color WindowPixel(SdlPlatform& platform, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_RenderGetWindow(platform.renderer()));
    SDL_Color c{0, 0, 0, 0};
    // Without a surface the result is black, which the callers take as nothing drawn.
    if (!surface) return c;
    SDL_LockSurface(surface);
    // The pitch is in bytes and may include padding, so the row step is pitch / 4 and not the
    // width. This needs a surface of 32-bit pixels.
    Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    SDL_UnlockSurface(surface);
    SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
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
    // 16 is the number of names in kSprites and must change with it.
    for (int i = 0; i < 500; ++i) list.AddImage(kSprites[i % 16], Cell(i, 25, 72.0f), Color::white());
    for (int i = 0; i < 100; ++i) {
        // Every fifth cell gives five texts to a row, 380 pixels apart, so the 300-pixel width set
        // below does not reach the next text.
        DrawCommand& t = list.AddText(Label(i), Cell(i * 5, 25, 72.0f), 24.0f, Color::black());
        t.rect.w = 300.0f;
    }
    SDL_Window* window = SDL_RenderGetWindow(platform.renderer());
    for (auto _ : state) {
        painter.Render(list, box, Color::black(), SDL_GetWindowSurface(window));
        SDL_RenderPresent(platform.renderer());
    }
    // Cell 0 starts at (10, 10) and is 72 wide, so this is its middle. The next column starts at x
    // 86 and the next row at y 63, so no other image covers it.
    if (SDL_Color c = WindowPixel(platform, 10 + 36, 10 + 36); c.r == 0 && c.g == 0 && c.b == 0)
        state.SkipWithError("the first image is not drawn");
    state.counters["commands"] = double(list.size());
}
BENCHMARK(BM_RenderDrawList)->Unit(benchmark::kMillisecond);

// A full-screen picture as the logo scenes show one, at full opacity or fading (another alpha
// each frame, as a fader sets it). Both draw one frame before the timing (it makes the scaled
// picture) and then time the same number of frames.
constexpr int kPictureFrames = 400;

void FullScreenPicture(benchmark::State& state, bool fading) {
    SdlPlatform platform({1920, 1080, false});
    OpenOffscreen(platform, state);
    if (!platform.IsOpen()) return;
    FontLibrary fonts;
    TextCache texts(platform.renderer(), fonts);
    DrawListRenderer painter(platform.renderer(), platform.atlas(), texts);
    Letterbox box(1920, 1080);
    SDL_Window* window = SDL_RenderGetWindow(platform.renderer());
    const Color tint{0.2f, 0.6f, 1.0f, 1.0f};
    int step = 0;
    DrawList list;
    auto frame = [&] {
        Color c = tint;
        // The alpha runs from 1/255 to 254/255 and starts again, so a fading frame is never fully
        // clear or fully opaque.
        if (fading) c.a = float(1 + step++ % 254) / 255.0f;
        list.Clear();
        list.AddImage("White", {0, 0, 1920, 1080}, c);
        painter.Render(list, box, Color::black(), SDL_GetWindowSurface(window));
        SDL_RenderPresent(platform.renderer());
    };
    frame();
    for (auto _ : state) frame();
    SDL_Color c = WindowPixel(platform, 960, 540);
    // The tint's blue is 1, so the steady picture must give 255. The fading one ends on step 400,
    // at alpha 147/255, so its blue need only be above 0.
    if (c.b == 0 || (!fading && c.b != 255)) state.SkipWithError("the picture is not drawn");
}

void BM_FullScreenPictureSteady(benchmark::State& state) { FullScreenPicture(state, false); }
BENCHMARK(BM_FullScreenPictureSteady)->Unit(benchmark::kMillisecond)->Iterations(kPictureFrames);

void BM_FullScreenPictureFading(benchmark::State& state) { FullScreenPicture(state, true); }
BENCHMARK(BM_FullScreenPictureFading)->Unit(benchmark::kMillisecond)->Iterations(kPictureFrames);

void BM_RenderCanvasFrame(benchmark::State& state) {
    Runtime::Get().Reset();
    SdlPlatform platform({1920, 1080, false});
    OpenOffscreen(platform, state);
    if (!platform.IsOpen()) return;
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto place = [](GameObject* go, ScreenRect r) {
        RectTransform& rt = RectTransform::Ensure(*go);
        // Anchors and pivot sit at the top left with y pointing up, hence the negated y below: a
        // cell at (162, 63) gets the position (162, -63).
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
    // One untimed step keeps first-frame work out of the measurement.
    platform.Step(1.0f / 60.0f);
    for (auto _ : state) platform.Step(1.0f / 60.0f);
    state.counters["commands"] = double(platform.LastDrawList().size());
    Runtime::Get().Reset();
}
BENCHMARK(BM_RenderCanvasFrame)->Unit(benchmark::kMillisecond);

}  // namespace
