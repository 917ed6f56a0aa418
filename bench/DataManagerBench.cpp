// DataManager::SetTheData for each shipped 40-level map, maps 1 to 13. Goal: under 5 ms on a
// first visit.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchFolder.h"
#include "data/DataManager.h"
#include "data/LevelInfoList.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "tests/support/MapsWithAKitchen.h"

namespace {

// One run per map with a kitchen.
void EveryKitchen(benchmark::internal::Benchmark* b) {
    for (int map : MapsWithAKitchen()) b->Arg(map);
}

void OpenStore() {
    static const bool opened = [] {
        engine::Log::SetEcho(false);
        engine::PreferenceStore::OpenShared(BenchFolder::Get("data_manager_bench").Path("preferences.sqlite"));
        return true;
    }();
    (void)opened;
    engine::PreferenceStore::Instance().DeleteAll();
    engine::PreferenceStore::Instance().Flush();
}

// The holder is filled: the map's 40 levels are there (the work was really done).
void Loaded(benchmark::State& state, const DataManager& data) {
    if (!data.levelInfoList || data.levelInfoList->LevelList.size() != 40) state.SkipWithError("the map did not load");
}

// A returning visit: the map's records exist, the tables are loaded.
void BM_SetTheData(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    OpenStore();
    DataManager warm;
    warm.SetTheData(map);
    for (auto _ : state) {
        DataManager data;
        benchmark::DoNotOptimize(data.SetTheData(map));
        Loaded(state, data);
    }
}
BENCHMARK(BM_SetTheData)->ArgName("map")->Apply(EveryKitchen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first visit: three records are created and saved.
void BM_SetTheData_FirstVisit(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    OpenStore();
    DataManager warm;
    warm.SetTheData(map);
    for (auto _ : state) {
        state.PauseTiming();
        engine::PreferenceStore::Instance().DeleteAll();
        engine::PreferenceStore::Instance().Flush();
        state.ResumeTiming();
        DataManager data;
        benchmark::DoNotOptimize(data.SetTheData(map));
        Loaded(state, data);
    }
}
BENCHMARK(BM_SetTheData_FirstVisit)->ArgName("map")->Apply(EveryKitchen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Including reading and parsing every table from the assets folder.
void BM_SetTheData_ColdTables(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    OpenStore();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::UnloadAll();
        state.ResumeTiming();
        DataManager data;
        benchmark::DoNotOptimize(data.SetTheData(map));
        Loaded(state, data);
    }
}
BENCHMARK(BM_SetTheData_ColdTables)->ArgName("map")->Apply(EveryKitchen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
