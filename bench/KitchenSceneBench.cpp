// The load of each kitchen scene, maps 1 to 8, in the window from its request to its first drawn
// frame, as a first visit: a new window (its sprites not painted yet) and the scene, templates
// and tables read afresh. Goal: under 100 ms.
#include <benchmark/benchmark.h>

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

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

void FreshGame() {
    Log::SetEcho(false);
    bench::FreshWindowGame("/tmp/kitchen_bench_XXXXXX");
    PreferenceStore::Instance().DeleteAll();
    SaveManager::ResetInitialization();
    SaveManager::Init();
}

void BM_KitchenFromRequestToFirstFrame(benchmark::State& state) {
    const std::string scene = Format("Map{0:D2}", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        FreshGame();
        {
            SdlPlatform platform({1280, 720, false});
            if (!platform.Open()) {
                state.SkipWithError("no offscreen window");
                return;
            }
            // What the main menu leaves behind: the common holder of the run.
            GameObject* common = GameObject::Create("CommonDataManager");
            common->AddComponent<CommonDataManager>();
            DontDestroyOnLoad(common);
            platform.Step(kFrame);
            state.ResumeTiming();
            SceneManager::LoadSceneAsync(scene);
            platform.Step(kFrame);  // the load happens at the end of this frame
            platform.Step(kFrame);  // the kitchen's first drawn frame
            benchmark::DoNotOptimize(platform.LastDrawList());
            state.PauseTiming();
            GamePlayController* level = GamePlayController::Instance.Get();
            if (SceneManager::GetActiveScene().name() != scene || !level || level->customerCells.empty())
                state.SkipWithError("the kitchen did not load");
            Runtime::Get().Reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KitchenFromRequestToFirstFrame)->ArgName("map")->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
