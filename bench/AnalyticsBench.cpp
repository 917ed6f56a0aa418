// One analytics event through the hub to the three live subscribers, on the main thread, with
// the desktop services writing the analytics files behind them. Goal: under 5 us an event.
// The files' writer must have written every line the events made (none dropped).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/AnalyticsFileWriter.h"
#include "services/AnalyticsInitializer.h"
#include "services/FileFacebookAppEvents.h"
#include "services/FileFirebaseAnalytics.h"
#include "services/FileGameAnalytics.h"
#include "services/VelmoraFirebaseDependencyChecker.h"

namespace {

using AB = AnalyticsBroadcaster;

// The subscribers joined and Firebase switched on, writing into a fresh folder.
struct Reporting {
    std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_analytics_XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    std::shared_ptr<AnalyticsFileWriter> writer = std::make_shared<AnalyticsFileWriter>(folder + "/analytics");
    engine::HeadlessPlatform platform;

    Reporting() {
        engine::Log::SetEcho(false);
        engine::Runtime::Get().Reset();
        IFirebaseAnalyticsService::Set(std::make_shared<FileFirebaseAnalytics>(writer));
        IFacebookAppEventService::Set(std::make_shared<FileFacebookAppEvents>(writer));
        IGameAnalyticsService::Set(std::make_shared<FileGameAnalytics>(writer));
        engine::GameObject* checker = engine::GameObject::Create("FirebaseDependencyChecker");
        checker->tag = "FirebaseDependencyChecker";
        checker->AddComponent<VelmoraFirebaseDependencyChecker>();
        engine::GameObject::Create("AnalyticsInitializer")->AddComponent<AnalyticsInitializer>();
        platform.RunFrames(3);  // the start-up, then the check's answer
        writer->Flush();
    }
    ~Reporting() {
        engine::Runtime::Get().Reset();
        IFirebaseAnalyticsService::Set(nullptr);
        IFacebookAppEventService::Set(nullptr);
        IGameAnalyticsService::Set(nullptr);
        writer.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    bool FirebaseOn() const {
        auto* start = AnalyticsInitializer::Instance.Get();
        return start && start->velmoraFirebaseAnalytics && start->velmoraFirebaseAnalytics->IsFirebaseInitialized();
    }
};

// Runs one event a round; the writer is let catch up (outside the timing) before its queue
// would fill, and every line must be in a file at the end.
template <class Event>
void MeasureEvents(benchmark::State& state, int linesPerEvent, Event event) {
    Reporting reporting;
    if (!reporting.FirebaseOn()) {
        state.SkipWithError("the Firebase subscriber did not start");
        return;
    }
    const uint64_t before = reporting.writer->WrittenLines();
    int64_t events = 0;
    for (auto _ : state) {
        event();
        ++events;
        if (events % 1000 == 0 && reporting.writer->QueuedLines() > 10000) {
            state.PauseTiming();
            reporting.writer->Flush();
            state.ResumeTiming();
        }
    }
    reporting.writer->Flush();
    const uint64_t written = reporting.writer->WrittenLines() - before;
    if (reporting.writer->DroppedLines() != 0 || written != uint64_t(events) * uint64_t(linesPerEvent))
        state.SkipWithError("not every line of the events was written");
    state.counters["lines"] = double(written);
}

void BM_SceneLoadedToThreeSubscribers(benchmark::State& state) {
    // Facebook 1 app event, Firebase 1 event, GameAnalytics 1 design event.
    MeasureEvents(state, 3, [] { AB::LogCustomEvent("Scene_Loaded", "MainMenu", 1.0f); });
}
BENCHMARK(BM_SceneLoadedToThreeSubscribers)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_LevelEndToThreeSubscribers(benchmark::State& state) {
    // Facebook 1 + 3 app events, Firebase 1 event, GameAnalytics 1 + 3 design events.
    MeasureEvents(state, 9, [] {
        AB::LogCustomEvent("Level_End", "Map01_Level03", 120.0f,
                           AB::NumericParams{{"Successful_Customers", 9}, {"Failed_Customers", 1}, {"Time_Left", 12}});
    });
}
BENCHMARK(BM_LevelEndToThreeSubscribers)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
