// One frame over 10,000 active components that each have an Update (goal: under 0.5 ms).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void BM_FrameOver10kUpdates(benchmark::State& state) {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    const int count = int(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        engine::GameObject* group = engine::GameObject::Create("Group");
        for (int j = 0; j < 10; ++j) engine::GameObject::Create("Spinner", group)->AddComponent<Spinner>();
    }
    runtime.Step(1.0f / 60.0f);  // Start
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.counters["components"] = double(count);
    runtime.Reset();
}
BENCHMARK(BM_FrameOver10kUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
