// 10,000 routines that each wait 0.1 s of game time in a loop, stepped at 60 frames a second.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// Measures what one Runtime::Step costs while many endless coroutines wait, all raising one shared
// counter that gives the average number of resumes per step.
engine::Routine Tick(int& counter) {
    while (true) {
        co_await engine::WaitForSeconds(0.1f);
        ++counter;
    }
}

void BM_TenThousandTickingRoutines(benchmark::State& state) {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    int counter = 0;
    const int count = int(state.range(0));
    // Each host carries 100 routines, so the argument should be a multiple of 100; 250 would start
    // only 200.
    for (int i = 0; i < count / 100; ++i) {
        auto* host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
        for (int j = 0; j < 100; ++j) host->StartCoroutine(Tick(counter));
    }
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.counters["resumes/frame"] = benchmark::Counter(double(counter), benchmark::Counter::kAvgIterations);
    // The routines hold a reference to the local counter, so they must be gone before this
    // function returns.
    runtime.Reset();
}
BENCHMARK(BM_TenThousandTickingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
