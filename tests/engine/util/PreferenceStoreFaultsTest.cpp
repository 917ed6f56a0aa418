// The store on a disk that does not let it write: what the file holds still shows, nothing is
// moved aside, the log says why, and what could not be written is written once it can. A second
// copy of the game on the same file never writes. Commits reach the disk before they return.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/util/LogCapture.h"
#include "support/ChildProcess.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::FaultyDisk;
using Fault = FaultyDisk::Fault;
using Saving = PreferenceStore::Saving;

constexpr const char* kName = "preferences.sqlite";

void Exec(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PreferenceStoreFaults : public ::testing::Test {
public:
    ::engine::testing::TempFolder folder{"store_faults"};
    std::string file = folder.Path(kName);

    // Progress saved and closed the way the game closes it (the write-ahead log folded in).
    void SaveProgress(int coins = 500) {
        PreferenceStore store(file);
        store.SetInt("Coin", coins);
        store.SetInt("ExperienceLevel", 4);
        ASSERT_TRUE(store.Flush());
    }
    // A run that was cut off after its last commit: the coins are only in the write-ahead log.
    void LeaveInTheLog(int coins) {
        testing::ChildProcess run([&](testing::ChildProcess&) {
            sqlite3* db = nullptr;
            if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(2);
            const std::string sql = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                                    "UPDATE prefs SET value = " + std::to_string(coins) + " WHERE key = 'Coin';";
            _exit(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 3);
        });
        const int status = run.Wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_TRUE(fs::exists(file + "-wal"));
    }
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
    int CoinsOnFile() { return PreferenceStore(file).GetInt("Coin", -1); }
};

// One fault of the disk: how it is made, what the store makes of it and what it shows.
struct FaultCase {
    const char* name;
    std::function<void(PreferenceStoreFaults&, FaultyDisk&)> arrange;
    Saving saving;
    int coinsShown;      // the progress, where the file can be read
    int coinsOnFile;     // what the file holds once the fault is gone: the game's change or not
    const char* logged;  // part of the line that says why
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class StoreFaults : public PreferenceStoreFaults, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StoreFaults, TheProgressShowsNothingIsMovedAsideAndTheLogSaysWhy) {
    const FaultCase& c = GetParam();
    {
        FaultyDisk disk(folder.Path());
        c.arrange(*this, disk);
        LogCapture capture;
        PreferenceStore store(file);
        EXPECT_EQ(store.SavingState(), c.saving);
        EXPECT_EQ(store.GetInt("Coin", 0), c.coinsShown);
        if (c.saving == Saving::Works) {
            EXPECT_EQ(capture.ErrorCount(), 0);
            EXPECT_TRUE(store.SavingProblem().empty());
        } else {
            EXPECT_TRUE(capture.Contains("PreferenceStore: " + file + " cannot be saved to"));
            EXPECT_TRUE(capture.Contains(c.logged)) << store.SavingProblem();
            EXPECT_FALSE(store.SavingProblem().empty());
        }
        store.SetInt("Coin", 1);
        EXPECT_EQ(store.Flush(), c.saving == Saving::Works);
        EXPECT_EQ(store.GetInt("Coin"), 1);  // the change stays in the game
    }
    EXPECT_EQ(MovedAside(), std::vector<std::string>{});
    EXPECT_EQ(PreferenceStore(file).GetInt("Coin", 0), c.coinsOnFile);
}

const FaultCase kFaultCases[] = {
    {"AnotherUsersFile",
     [](PreferenceStoreFaults& t, FaultyDisk& disk) {
         t.SaveProgress();
         disk.SetFile(kName, Fault::Unreadable);
     },
     Saving::ReadOnly, 0, 500, "cannot be read"},
    {"AnotherUsersReadableFile",
     [](PreferenceStoreFaults& t, FaultyDisk& disk) {
         t.SaveProgress();
         disk.SetFile(kName, Fault::ReadOnly);
     },
     Saving::ReadOnly, 500, 500, "the file is read-only"},
    {"AWriteAheadLogLeftByAnotherUser",
     [](PreferenceStoreFaults& t, FaultyDisk& disk) {
         t.SaveProgress();
         t.LeaveInTheLog(900);
         disk.SetFile("preferences.sqlite-wal", Fault::ReadOnly);
     },
     Saving::ReadOnly, 900, 900, "readonly"},
    {"ReadOnlyFolder",
     [](PreferenceStoreFaults& t, FaultyDisk& disk) {
         t.SaveProgress();
         disk.SetFolder(Fault::ReadOnly);
     },
     Saving::ReadOnly, 500, 500, "unable to open"},
    {"FullDiskAtStart",
     [](PreferenceStoreFaults& t, FaultyDisk& disk) {
         t.SaveProgress();
         disk.SetFolder(Fault::Full);
     },
     Saving::ReadOnly, 500, 500, "disk I/O error"},
    {"ATableOfAnotherShape",
     [](PreferenceStoreFaults& t, FaultyDisk&) { Exec(t.file, "CREATE TABLE prefs (something TEXT)"); },
     Saving::ReadOnly, 0, 0, "no such column"},
    {"EmptyFile",
     [](PreferenceStoreFaults& t, FaultyDisk&) { std::ofstream(t.file, std::ios::trunc).flush(); },
     Saving::Works, 0, 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Disk, StoreFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- written once it can be

TEST_F(PreferenceStoreFaults, AFullDiskAtStartShowsTheProgressAndWritesOnceThereIsRoom) {
    SaveProgress();
    FaultyDisk disk(folder.Path());
    disk.SetFolder(Fault::Full);
    LogCapture capture;
    PreferenceStore store(file);
    ASSERT_EQ(store.SavingState(), Saving::ReadOnly);
    store.SetInt("Coin", 700);
    EXPECT_FALSE(store.Flush());
    EXPECT_GT(disk.Refused(), 0);

    disk.SetFolder(Fault::None);
    store.SetInt("ExperienceLevel", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SavingState(), Saving::Works);
    EXPECT_TRUE(capture.Contains("works again"));
    PreferenceStore reader(file);
    EXPECT_EQ(reader.GetInt("Coin"), 700);
    EXPECT_EQ(reader.GetInt("ExperienceLevel"), 5);
}

TEST_F(PreferenceStoreFaults, ADiskThatFillsDuringPlayKeepsAChangeWholeUntilItIsWritten) {
    SaveProgress();
    FaultyDisk disk(folder.Path());
    PreferenceStore store(file);
    ASSERT_EQ(store.SavingState(), Saving::Works);
    disk.SetFolder(Fault::Full);
    LogCapture capture;
    store.BeginChange();  // a level-up
    store.SetInt("ExperienceLevel", 5);
    EXPECT_TRUE(store.Flush());  // held for the end of the change
    store.SetInt("Coin", 1000);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.EndChange());
    EXPECT_EQ(store.SavingState(), Saving::Failing);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_TRUE(capture.Contains("PreferenceStore: saving to " + file + " failed"));
    store.SetInt("Diamond", 8);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(capture.ErrorCount(), 1) << "told once while the fault lasts";
    {
        PreferenceStore reader(file);  // the other process's view: none of the change
        EXPECT_EQ(reader.GetInt("ExperienceLevel"), 4);
        EXPECT_EQ(reader.GetInt("Coin"), 500);
    }

    disk.SetFolder(Fault::None);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SavingState(), Saving::Works);
    PreferenceStore reader(file);
    EXPECT_EQ(reader.GetInt("ExperienceLevel"), 5);
    EXPECT_EQ(reader.GetInt("Coin"), 1000);
    EXPECT_EQ(reader.GetInt("Diamond"), 8);
}

TEST_F(PreferenceStoreFaults, AFileLockedByAnotherProgramIsReadAndWrittenOnceTheLockIsGone) {
    SaveProgress();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture capture;
    PreferenceStore store(file);
    EXPECT_EQ(store.SavingState(), Saving::ReadOnly);
    EXPECT_EQ(store.GetInt("Coin"), 500);
    EXPECT_TRUE(capture.Contains("database is locked"));
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    store.SetInt("Coin", 650);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SavingState(), Saving::Works);
    EXPECT_EQ(CoinsOnFile(), 650);
}

// What a read-only store showed was the file then; once the file changed it is never written.
TEST_F(PreferenceStoreFaults, AFileThatChangedSinceItWasReadIsNotWrittenOver) {
    SaveProgress();
    FaultyDisk disk(folder.Path());
    disk.SetFile(kName, Fault::ReadOnly);
    PreferenceStore store(file);
    ASSERT_EQ(store.SavingState(), Saving::ReadOnly);
    store.SetInt("ExperienceLevel", 9);
    disk.SetFile(kName, Fault::None);
    Exec(file, "UPDATE prefs SET value = 2000 WHERE key = 'Coin'");
    LogCapture capture;
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(capture.Contains("changed since it was read"));
    EXPECT_EQ(store.SavingState(), Saving::ReadOnly);
    PreferenceStore reader(file);
    EXPECT_EQ(reader.GetInt("Coin"), 2000);
    EXPECT_EQ(reader.GetInt("ExperienceLevel"), 4);
}

// ---------------------------------------------------------------- two copies of the game

// The first copy keeps writing; the second one reads what was there and never writes, not even
// when it closes.
TEST_F(PreferenceStoreFaults, ASecondCopyOnTheSameFileNeverWrites) {
    SaveProgress(599);
    testing::ChildProcess first([&](testing::ChildProcess& self) {
        PreferenceStore store(file);
        if (store.SavingState() != Saving::Works) _exit(2);
        self.Report('o');  // open
        self.Await<char>();
        store.SetInt("Coin", 1200);
        store.SetInt("MapsOwned", 4);
        if (!store.Flush()) _exit(4);
        self.Report('s');  // saved
        self.Await<char>();
        _exit(0);
    });
    ASSERT_TRUE(first.Receive<char>());
    {
        LogCapture capture;
        PreferenceStore second(file);
        EXPECT_EQ(second.SavingState(), Saving::InUse);
        EXPECT_TRUE(capture.Contains("open in another copy of the game"));
        EXPECT_EQ(second.GetInt("Coin"), 599);
        ASSERT_TRUE(first.Tell('w'));
        ASSERT_TRUE(first.Receive<char>());  // the first copy has saved
        second.SetInt("Coin", 600);
        EXPECT_FALSE(second.Flush());
        ASSERT_TRUE(first.Tell('q'));
        const int status = first.Wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_FALSE(second.Flush()) << "the folder is free now, but what this copy read is stale";
    }
    PreferenceStore after(file);
    EXPECT_EQ(after.GetInt("Coin"), 1200);
    EXPECT_EQ(after.GetInt("MapsOwned"), 4);
    EXPECT_EQ(after.SavingState(), Saving::Works);
}

TEST_F(PreferenceStoreFaults, StoresOfOneProcessShareTheFile) {
    PreferenceStore first(file);
    PreferenceStore second(file);
    EXPECT_EQ(first.SavingState(), Saving::Works);
    EXPECT_EQ(second.SavingState(), Saving::Works);
    second.SetInt("Coin", 3);
    EXPECT_TRUE(second.Flush());
}

// ---------------------------------------------------------------- durability

// Each commit syncs the write-ahead log before it returns: it survives a power cut.
TEST_F(PreferenceStoreFaults, EveryCommitIsSyncedToTheDisk) {
    FaultyDisk disk(folder.Path());
    PreferenceStore store(file);
    const int before = disk.Syncs("preferences.sqlite-wal");
    for (int i = 0; i < 5; ++i) {
        store.SetInt("Coin", i);
        ASSERT_TRUE(store.Flush());
        EXPECT_GE(disk.Syncs("preferences.sqlite-wal"), before + i + 1);
    }
}

// The write-ahead log is folded into the file as the game goes and then starts over in the
// space it has, so a long session's commits overwrite the log instead of making it longer.
TEST_F(PreferenceStoreFaults, TheWriteAheadLogStartsOverInsteadOfGrowing) {
    PreferenceStore store(file);
    constexpr int kCommits = 400;  // a page each: 1.6 MB of log if it only grew
    for (int i = 1; i <= kCommits; ++i) {
        store.SetInt("Experience", i);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_LT(fs::file_size(file + "-wal"), 512u * 1024u);
    EXPECT_EQ(PreferenceStore(file).GetInt("Experience"), kCommits);
}

}  // namespace
}  // namespace engine
