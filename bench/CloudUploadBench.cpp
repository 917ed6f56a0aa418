// The upload of a full player record (21 maps: stars, statistics, upgrades, goals) to the
// embedded cloud (goal: under 2 ms) and to a loopback REST server (goal: under 10 ms), from the
// call to its completion on the main thread. The write itself runs off the main thread; the
// "main_thread_us" counter is what the call costs the main thread. Every upload is read back
// at the end: the last one's device id must be in the cloud.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "accounts/FirebaseStorageData.h"
#include "accounts/fixtures/CloudServer.h"
#include "accounts/fixtures/CloudWorld.h"
#include "data/CommonDataManager.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

namespace {

// The record is made by the store itself, since Upload later casts it to that store's own data
// type. The device id is left out here because Upload sets a new one before each upload.
std::shared_ptr<IStorageData> FullRecord(IStorageService& store) {
    auto record = store.CreateEmptyData();
    record->SetExpLevels(42);
    record->SetExpPoints(98765);
    record->SetCoins(123456);
    record->SetDiamond(789);
    record->SetDailyMissionCount(0);
    record->SetProgressInfo(ProgressInfo());
    for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map) {
        // The number is padded to two digits, so map 3 becomes "Map03" and map 12 stays "Map12".
        const std::string id = engine::Format("Map{0:D2}", map);
        record->SetMapPurchased(id, true);
        LevelUnlockInfo stars(40);
        // Stars repeat 0, 1, 2, 3 over the levels, so level index 6 gets 6 % 4 = 2.
        for (size_t level = 0; level < stars.LevelStars.size(); ++level) stars.LevelStars[level] = static_cast<int>(level % 4);
        record->SetLevelUnlockInfo(id, stars);
        MapInfo statistics;
        statistics.CompletedLevelCount = 40;
        statistics.TotalStarCount = 90;
        statistics.StarCountForLevels.assign(40, 2);
        record->SetMapInfo(id, statistics);
        UpgradeInfo upgrades;
        // The container has to exist before the loop below can add to it through the arrow.
        upgrades.UpgradeValues.emplace();
        for (int slot = 0; slot < 12; ++slot) upgrades.UpgradeValues->Add("Slot_" + std::to_string(slot), slot % 5);
        record->SetUpgradeInfo(id, upgrades);
        AchievementContainer goals;
        for (int goal = 0; goal < 15; ++goal) {
            Achievement achievement("Goal_" + std::to_string(goal));
            achievement.currentValue = goal * 3;
            achievement.key = "serve";
            goals.data.push_back(achievement);
        }
        record->AddAchievements(id, goals);
        record->SetLastMissionIndex(id, map % 7);
    }
    return record;
}

// Each call builds its own world, device, user and store, so no repetition starts with the records
// of another. Setup and the final read-back stay outside the timed loop.
void Upload(benchmark::State& state, CloudWorld::Kind kind) {
    engine::Log::SetEcho(false);
    const std::string folder = (std::filesystem::temp_directory_path() / ("bench_cloud_upload_" + std::string(NameOf(kind)))).string();
    // The folder name is fixed per kind, so whatever an interrupted run left there is removed
    // before the cloud opens on it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        auto world = CloudWorld::Make(kind, folder);
        auto device = world->NewDevice("phone");
        auto user = CloudWorld::SignIn(*device, "playgames.google.com", "gs-bench", "Bench");
        if (!user) {
            state.SkipWithError("no sign-in");
            return;
        }
        FirebaseStorageService store(user, device->Database(*user));
        auto record = FullRecord(store);
        double mainThreadSeconds = 0;
        int uploads = 0, failed = 0;
        for (auto _ : state) {
            // One record is reused and just its device id changes: the first round writes
            // "device-1", the next "device-2". The final check can therefore tell the last upload
            // from the ones before it.
            record->SetDeviceID("device-" + std::to_string(++uploads));
            bool done = false;
            const auto start = std::chrono::steady_clock::now();
            // A failed upload still completes the round; it is counted here and fails the
            // benchmark after the loop.
            store.UploadUserData(record, [&](bool ok) {
                done = true;
                failed += ok ? 0 : 1;
            });
            // The clock is read as soon as the call returns, before the wait, so this sum leaves
            // out the time spent waiting for completion.
            mainThreadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!CloudWorld::WaitFor([&] { return done; })) {
                state.SkipWithError("an upload did not complete");
                break;
            }
        }
        // The mean per upload: 0.002 s over 100 uploads gives 20 us. With no uploads it reports 0
        // rather than dividing by zero.
        state.counters["main_thread_us"] =
            benchmark::Counter(uploads ? mainThreadSeconds * 1e6 / uploads : 0, benchmark::Counter::kDefaults);
        // Serialised once after the loop, so the measuring costs no timed round. The reference
        // cast throws if the record is of another type.
        state.counters["record_bytes"] = static_cast<double>(
            dynamic_cast<FirebaseStorageService::FirebaseStorageData&>(*record).ToJson().dump().size());
        std::optional<std::string> last;
        bool read = false;
        store.RetrieveDeviceID([&](CloudReadOutcome, std::optional<std::string> id) {
            read = true;
            last = id;
        });
        // The order matters: the id is compared only once the read has completed. An absent id is
        // unequal to any string, so it fails too.
        if (failed > 0 || !CloudWorld::WaitFor([&] { return read; }) || last != "device-" + std::to_string(uploads))
            state.SkipWithError("the cloud does not hold the last upload");
    }
    // The callbacks hold references to locals of the block that has just ended, so nothing still
    // queued may run after this point.
    engine::MainThreadQueue::Clear();
    std::filesystem::remove_all(folder);
}

void BM_UploadFullRecordEmbedded(benchmark::State& state) { Upload(state, CloudWorld::Kind::Embedded); }
void BM_UploadFullRecordRest(benchmark::State& state) { Upload(state, CloudWorld::Kind::Rest); }

// Real time is used because the write runs on another thread, which the main thread's CPU time
// would not show.
BENCHMARK(BM_UploadFullRecordEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_UploadFullRecordRest)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
