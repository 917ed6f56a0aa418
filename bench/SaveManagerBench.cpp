// A SaveManager setter with its flush, synced to the disk before it returns. Goal: within 25 %
// of a raw SQLite commit at the same durability (bench_PreferenceStoreBench,
// BM_RawCommitSameDurability, on the same disk). The store lives in a folder of its own.
#include <benchmark/benchmark.h>

#include "bench/BenchFolder.h"
#include "data/ProgressInfo.h"
#include "data/SaveManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/util/Log.h"

namespace {

void OpenStore() {
    static const bool opened = [] {
        engine::Log::SetEcho(false);
        engine::PreferenceStore::OpenShared(BenchFolder::Get("save_manager_bench").Path("preferences.sqlite"));
        return true;
    }();
    (void)opened;
}

void BM_SetCoinCount(benchmark::State& state) {
    OpenStore();
    int coins = 0;
    for (auto _ : state) SaveManager::SetCoinCount(++coins);
    const std::string path = engine::PreferenceStore::Instance().Path();
    if (engine::PreferenceStore(path).GetInt("Coin") != coins) state.SkipWithError("the coins are not on file");
}
BENCHMARK(BM_SetCoinCount)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveProgressInfo(benchmark::State& state) {
    OpenStore();
    ProgressInfo progress;
    for (auto _ : state) {
        ++progress.PlayCountForExp;
        SaveManager::SaveProgressInfo(progress);
    }
}
BENCHMARK(BM_SaveProgressInfo)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetProgressInfo(benchmark::State& state) {
    OpenStore();
    SaveManager::SaveProgressInfo(ProgressInfo());
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::GetProgressInfo());
}
BENCHMARK(BM_GetProgressInfo)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
