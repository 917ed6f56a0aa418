// The start of the game in the window (goals: under 200 ms each): from opening the platform
// to the first drawn frame of the first scene, and the load of "MainMenu" from its request to
// its first drawn frame.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

void FreshGame() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static const std::string folder = [] {
        std::string pattern = "/tmp/boot_bench_XXXXXX";
        return mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    }();
    PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    Runtime::Get().Reset();
    Resources::SetLoader(std::make_shared<FileResourceLoader>(ASSETS_DIR));
    LocalizationManager::Reset();
}

void BM_StartToFirstFrameOfTheFirstScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshGame();
        state.ResumeTiming();
        {
            SdlPlatform platform({1280, 720, false});
            if (!platform.Open()) {
                state.SkipWithError("no offscreen window");
                return;
            }
            platform.Launch("VelmoraLogo");
            platform.Step(kFrame);
            benchmark::DoNotOptimize(platform.LastDrawList());
            state.PauseTiming();
            Runtime::Get().Reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameOfTheFirstScene)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MainMenuFromRequestToFirstFrame(benchmark::State& state) {
    FreshGame();
    SdlPlatform platform({1280, 720, false});
    if (!platform.Open()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    platform.Launch("VelmoraLogo");
    platform.Step(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        // The menu's templates are read afresh, as on its first visit.
        Resources::SetLoader(std::make_shared<FileResourceLoader>(ASSETS_DIR));
        state.ResumeTiming();
        SceneManager::LoadSceneAsync("MainMenu");
        platform.Step(kFrame);  // the load happens at the end of this frame
        platform.Step(kFrame);  // the menu's first drawn frame
        benchmark::DoNotOptimize(platform.LastDrawList());
        if (SceneManager::GetActiveScene().name() != "MainMenu") state.SkipWithError("the main menu did not load");
    }
}
BENCHMARK(BM_MainMenuFromRequestToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
