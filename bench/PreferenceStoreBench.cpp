// Cost of saving one preference: SetInt + Flush (one committed transaction) on an existing store.
// Goal: median under 100 us. The store lives in $PREFS_BENCH_DIR, else $TMPDIR, else /tmp.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

std::string BenchRoot() {
    for (const char* name : {"PREFS_BENCH_DIR", "TMPDIR"}) {
        const char* v = getenv(name);
        if (v && *v) return v;
    }
    return "/tmp";
}

// An existing store with a realistic number of keys, removed with its folder at exit.
struct BenchStore {
    std::string folder;
    std::unique_ptr<engine::PreferenceStore> store;

    BenchStore() {
        std::string pattern = BenchRoot() + "/prefs_bench_XXXXXX";
        if (mkdtemp(pattern.data())) folder = pattern;
        store = std::make_unique<engine::PreferenceStore>(folder + "/preferences.sqlite");
        for (int i = 0; i < 300; ++i) store->SetInt("Level" + std::to_string(i) + "Stars", i % 4);
        store->SetString("PlayerName", "Chef");
        store->Flush();
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

BenchStore& Shared() {
    static BenchStore bench;
    return bench;
}

double Percentile(const std::vector<double>& v, double p) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty()) return 0;
    return sorted[size_t(p * double(sorted.size() - 1) + 0.5)];
}

void BM_SetIntFlush(benchmark::State& state) {
    engine::PreferenceStore& store = *Shared().store;
    int value = 0;
    for (auto _ : state) {
        store.SetInt("Coins", ++value);
        if (!store.Flush()) {
            state.SkipWithError("Flush failed");
            break;
        }
    }
}

void BM_SetBurstOf20Flush(benchmark::State& state) {
    engine::PreferenceStore& store = *Shared().store;
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (int i = 0; i < 20; ++i) store.SetInt("Level" + std::to_string(i) + "Stars", value);
        if (!store.Flush()) {
            state.SkipWithError("Flush failed");
            break;
        }
    }
}

void BM_GetInt(benchmark::State& state) {
    engine::PreferenceStore& store = *Shared().store;
    const std::string key = "Level150Stars";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}

}  // namespace

BENCHMARK(BM_SetIntFlush)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return Percentile(v, 0.0); })
    ->ComputeStatistics("p90", [](const std::vector<double>& v) { return Percentile(v, 0.9); });
BENCHMARK(BM_SetBurstOf20Flush)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Repetitions(3)->ReportAggregatesOnly(true);
