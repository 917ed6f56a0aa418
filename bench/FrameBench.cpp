// The cost of a frame against the machine: a bare loop of 10,000 virtual calls on separately
// allocated objects (and the same loop as the compiler makes it when it can see the one type and
// call nothing), then one frame over 10,000 (and 100,000) active components that each have an
// Update, and the same frame when one object is made and one destroyed in it.
// Goals: the 10,000-component frame at most 3 times the bare loop; with an object made and one
// destroyed, at most 1.5 times the plain frame; at 100,000 components, at most 1.5 times the cost
// per component at 10,000. Each benchmark checks that every Update ran in every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Spinner : engine::Component {
    int turns = 0;
    void Update() override { ++turns; }
};

// A type the compiler sees whole: its loop below becomes increments with no call at all.
struct BareSpinner {
    virtual ~BareSpinner() = default;
    virtual void Update() { ++turns; }
    int turns = 0;
};

// Calls Update on 10,000 separately allocated objects of one type per round.
template <class BareType>
void TimeBareLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<BareType>> spinners;
    for (int i = 0; i < 10000; ++i) spinners.push_back(std::make_unique<BareType>());
    for (auto _ : state) {
        for (auto& s : spinners) s->Update();
        benchmark::ClobberMemory();
    }
    for (auto& s : spinners)
        if (s->turns != int(state.iterations())) state.SkipWithError("a call was left out");
    state.counters["calls"] = double(spinners.size());
}

void BM_BareLoopOf10kInlinedUpdates(benchmark::State& state) { TimeBareLoop<BareSpinner>(state); }
BENCHMARK(BM_BareLoopOf10kInlinedUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace

// What the runtime's frame is measured against: the calls alone. This type lives outside the
// unnamed namespace, so that the loop cannot know every kind of CalledSpinner, and its body is
// kept out of line: each object is called, as the runtime calls its components.
struct CalledSpinner {
    virtual ~CalledSpinner() = default;
    [[gnu::noinline]] virtual void Update() { ++turns; }
    int turns = 0;
};

namespace {

void BM_BareLoopOf10kVirtualCalls(benchmark::State& state) { TimeBareLoop<CalledSpinner>(state); }
BENCHMARK(BM_BareLoopOf10kVirtualCalls)->Unit(benchmark::kMicrosecond);

// Groups of ten spinners at the scene root; the first frame runs their Starts.
std::vector<Spinner*> MakeSpinners(int count) {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    std::vector<Spinner*> spinners;
    for (int i = 0; i < count / 10; ++i) {
        engine::GameObject* group = engine::GameObject::Create("Group");
        for (int j = 0; j < 10; ++j)
            spinners.push_back(engine::GameObject::Create("Spinner", group)->AddComponent<Spinner>());
    }
    runtime.Step(kFrame);
    return spinners;
}

void CheckTurns(benchmark::State& state, const std::vector<Spinner*>& spinners, int frames) {
    for (Spinner* s : spinners)
        if (s->turns != frames) {
            state.SkipWithError("an Update was left out");
            return;
        }
}

void BM_FrameOverUpdates(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<Spinner*> spinners = MakeSpinners(count);
    for (auto _ : state) engine::Runtime::Get().Step(kFrame);
    CheckTurns(state, spinners, 1 + int(state.iterations()));
    state.counters["components"] = double(count);
    state.counters["ns_per_component"] =
        benchmark::Counter(double(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_FrameOverUpdates)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Makes one spinner in a group of its own each frame and destroys the one of the frame before.
struct Spawner : engine::Component {
    engine::Ref<engine::GameObject> last;
    int made = 0;
    void Update() override {
        if (engine::GameObject* old = last.Get()) engine::Destroy(old);
        engine::GameObject* group = engine::GameObject::Create("Group", &gameObject());
        engine::GameObject::Create("Spinner", group)->AddComponent<Spinner>();
        last = group;
        ++made;
    }
};

void BM_FrameOver10kUpdatesMakingAndDestroyingOne(benchmark::State& state) {
    std::vector<Spinner*> spinners = MakeSpinners(10000);
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<Spawner>();
    engine::Runtime::Get().Step(kFrame);  // the spawner's Start
    const int before = spawner->made;
    for (auto _ : state) engine::Runtime::Get().Step(kFrame);
    CheckTurns(state, spinners, 2 + int(state.iterations()));
    if (spawner->made - before != int(state.iterations())) state.SkipWithError("an object was not made");
    state.counters["components"] = 10000;
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_FrameOver10kUpdatesMakingAndDestroyingOne)->Unit(benchmark::kMicrosecond);

}  // namespace
