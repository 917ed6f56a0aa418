// Cost of saving one preference: SetInt + Flush (one committed transaction, synced to the disk
// before it returns) on an existing store, against a raw SQLite commit of the same row at the
// same durability (WAL, synchronous=FULL) on the same disk. Goal: the store's median within
// 25 % of the raw commit's. The files live in $PREFS_BENCH_DIR, else $TMPDIR, else /tmp.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

// The first variable that is set and not empty wins, so an empty PREFS_BENCH_DIR falls through to
// TMPDIR.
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
        // mkdtemp replaces the six X characters in place, hence the writable buffer. The folder
        // name is kept only on success; an empty one tells the destructor that there is nothing to
        // remove.
        if (mkdtemp(pattern.data())) folder = pattern;
        store = std::make_unique<engine::PreferenceStore>(folder + "/preferences.sqlite");
        // Keys Level0Stars to Level299Stars with values 0 to 3. The burst and read benchmarks use
        // keys from this range, so they meet rows that exist already.
        for (int i = 0; i < 300; ++i) store->SetInt("Level" + std::to_string(i) + "Stars", i % 4);
        store->SetString("PlayerName", "Chef");
        store->Flush();
    }
    ~BenchStore() {
        // The store goes first, so it no longer uses its file when the folder is deleted. The
        // error code keeps a failed removal from throwing out of the destructor.
        store.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

BenchStore& Shared() {
    // Built on the first call and kept until exit, so repetitions share one filled store.
    // RawStore's constructor calls this function, so the static RawStore is destroyed before this
    // one and closes its database while the folder still exists.
    static BenchStore bench;
    return bench;
}

// The same table in a file of its own, written with SQLite alone: what a commit costs at least.
struct RawStore {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;

    RawStore() {
        const std::string path = Shared().folder + "/raw.sqlite";
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);",
                     nullptr, nullptr, nullptr);
        // Runs outside an explicit transaction, so each row commits by itself. The first call also
        // prepares the upsert, which needs the table created above.
        for (int i = 0; i < 300; ++i) Write("Level" + std::to_string(i) + "Stars", i % 4);
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    }
    ~RawStore() {
        for (sqlite3_stmt* s : {begin, upsert, commit}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    bool Step(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        // The reset makes the statement ready for its next run; the result is taken before it.
        // Only SQLITE_DONE counts as success, which suits statements that return no rows.
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    }
    bool Write(const std::string& key, int value) {
        if (!upsert)
            sqlite3_prepare_v2(db,
                               "INSERT INTO prefs (key, type, value) VALUES (?1, 0, ?2) "
                               "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                               -1, &upsert, nullptr);
        // SQLITE_STATIC makes SQLite use the key's bytes without copying them; they stay valid
        // because the statement is stepped before this call returns.
        sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        return Step(upsert);
    }
    // IMMEDIATE takes the write lock at the start, so a lock conflict shows up in the first step,
    // and the later steps are then not run.
    bool Commit(const std::string& key, int value) { return Step(begin) && Write(key, value) && Step(commit); }
    // Gives -1 when the key has no row, a value the benchmark's upward count from 0 does not
    // reach.
    int Read(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
        const int value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return value;
    }
};

double Percentile(const std::vector<double>& v, double p) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty()) return 0;
    // Nearest rank: for 15 values and p = 0.9, 0.9 * 14 + 0.5 = 13.1 gives index 13, the 14th
    // smallest; p = 0 gives the minimum.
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
    // Reads through a second store opened on the same path, after the timed loop, so the check
    // does not rely on what the first store holds in memory.
    if (engine::PreferenceStore(store.Path()).GetInt("Coins") != value) state.SkipWithError("the value is not on file");
}

void BM_RawCommitSameDurability(benchmark::State& state) {
    static RawStore raw;
    int value = 0;
    for (auto _ : state) {
        if (!raw.Commit("Coins", ++value)) {
            state.SkipWithError("commit failed");
            break;
        }
    }
    if (raw.Read("Coins") != value) state.SkipWithError("the value is not on file");
}

void BM_SetBurstOf20Flush(benchmark::State& state) {
    engine::PreferenceStore& store = *Shared().store;
    int value = 0;
    for (auto _ : state) {
        ++value;
        // Twenty changed keys share one Flush, and the value differs from the round before.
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

// Fifteen rounds, reported as median, mean, min and 90th percentile.
void Rounds(benchmark::internal::Benchmark* b) {
    // Each statistic receives one value per repetition, so p90 ranks the 15 repetitions, not
    // single commits.
    b->Unit(benchmark::kMicrosecond)
        ->MinTime(0.2)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return Percentile(v, 0.0); })
        ->ComputeStatistics("p90", [](const std::vector<double>& v) { return Percentile(v, 0.9); });
}

}  // namespace

BENCHMARK(BM_SetIntFlush)->Apply(Rounds);
BENCHMARK(BM_RawCommitSameDurability)->Apply(Rounds);
BENCHMARK(BM_SetBurstOf20Flush)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Repetitions(3)->ReportAggregatesOnly(true);
