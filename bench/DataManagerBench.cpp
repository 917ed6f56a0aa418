// DataManager::SetTheData for the shipped 40-level first map. Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/DataManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace {

void OpenStore() {
    static const bool opened = [] {
        engine::Log::SetEcho(false);
        auto path = std::filesystem::temp_directory_path() / "bench_data_manager.sqlite";
        engine::PreferenceStore::OpenShared(path.string());
        return true;
    }();
    (void)opened;
    engine::PreferenceStore::Instance().DeleteAll();
    engine::PreferenceStore::Instance().Flush();
}

// A returning visit: the map's records exist, the tables are loaded.
void BM_SetTheData_Map01(benchmark::State& state) {
    OpenStore();
    DataManager warm;
    warm.SetTheData(1);
    for (auto _ : state) {
        DataManager data;
        benchmark::DoNotOptimize(data.SetTheData(1));
    }
}
BENCHMARK(BM_SetTheData_Map01)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first visit: three records are created and saved.
void BM_SetTheData_Map01_FirstVisit(benchmark::State& state) {
    OpenStore();
    DataManager warm;
    warm.SetTheData(1);
    for (auto _ : state) {
        state.PauseTiming();
        engine::PreferenceStore::Instance().DeleteAll();
        engine::PreferenceStore::Instance().Flush();
        state.ResumeTiming();
        DataManager data;
        benchmark::DoNotOptimize(data.SetTheData(1));
    }
}
BENCHMARK(BM_SetTheData_Map01_FirstVisit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Including reading and parsing every table from the assets folder.
void BM_SetTheData_Map01_ColdTables(benchmark::State& state) {
    OpenStore();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::UnloadAll();
        state.ResumeTiming();
        DataManager data;
        benchmark::DoNotOptimize(data.SetTheData(1));
    }
}
BENCHMARK(BM_SetTheData_Map01_ColdTables)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
