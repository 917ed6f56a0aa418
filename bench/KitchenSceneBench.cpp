// The load of each kitchen scene, maps 1 to 13, in the window from its request to its first drawn
// frame, as a first visit: the scene, templates and tables read afresh, and the kitchen's own
// sprites not painted yet; the window new, or showing the map page. Goal: under 100 ms. The counters split the time: "load_ms" up to the
// built scene, "first_frame_ms" its first frame (where the sprites it shows are painted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/WindowGame.h"
#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/support/MapsWithAKitchen.h"

namespace {

// Every map with a kitchen, opened from the map page and in a brand-new window.
void EveryKitchenFromBothPlaces(benchmark::internal::Benchmark* b) {
    for (int map : MapsWithAKitchen()) {
        b->Args({map, 0});
        b->Args({map, 1});
    }
}

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

void FreshGame() {
    Log::SetEcho(false);
    bench::FreshWindowGame("kitchen_bench");
    PreferenceStore::Instance().DeleteAll();
    SaveManager::ResetInitialization();
    SaveManager::Init();
}

// range(1) 1: the request comes from the map page of "MainMenu", shown for half a second, so
// the sprites the menus share with the kitchen are painted already; 0: from an empty window.
void BM_KitchenFromRequestToFirstFrame(benchmark::State& state) {
    const std::string scene = Format("Map{0:D2}", static_cast<int>(state.range(0)));
    const bool fromTheMapPage = state.range(1) != 0;
    using Clock = std::chrono::steady_clock;
    double loadMs = 0.0, frameMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshGame();
        {
            SdlPlatform platform({1280, 720, false});
            if (!platform.Open()) {
                state.SkipWithError("no offscreen window");
                return;
            }
            if (fromTheMapPage) {
                SceneManager::LoadSceneAsync("MainMenu");
                for (int i = 0; i < 30; ++i) platform.Step(kFrame);
                if (SceneManager::GetActiveScene().name() != "MainMenu") state.SkipWithError("no map page");
            }
            // What the main menu leaves behind: the common holder of the run.
            if (!CommonDataManager::Instance) {
                GameObject* common = GameObject::Create("CommonDataManager");
                common->AddComponent<CommonDataManager>();
                DontDestroyOnLoad(common);
            }
            platform.Step(kFrame);
            state.ResumeTiming();
            const auto requested = Clock::now();
            SceneManager::LoadSceneAsync(scene);
            platform.Step(kFrame);  // the load happens at the end of this frame
            const auto built = Clock::now();
            platform.Step(kFrame);  // the kitchen's first drawn frame
            benchmark::DoNotOptimize(platform.LastDrawList());
            state.PauseTiming();
            loadMs += std::chrono::duration<double, std::milli>(built - requested).count();
            frameMs += std::chrono::duration<double, std::milli>(Clock::now() - built).count();
            GamePlayController* level = GamePlayController::Instance.Get();
            if (SceneManager::GetActiveScene().name() != scene || !level || level->customerCells.empty())
                state.SkipWithError("the kitchen did not load");
            Runtime::Get().Reset();
        }
        state.ResumeTiming();
    }
    state.counters["load_ms"] = benchmark::Counter(loadMs, benchmark::Counter::kAvgIterations);
    state.counters["first_frame_ms"] = benchmark::Counter(frameMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KitchenFromRequestToFirstFrame)
    ->ArgNames({"map", "fromTheMapPage"})
    ->Apply(EveryKitchenFromBothPlaces)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
