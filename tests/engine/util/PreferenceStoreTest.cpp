/*
 * Runs PreferenceStore on real SQLite files in a temporary folder, mostly by writing through one
 * store and opening another on the same path to see what reached the disk. A change is visible at
 * once to the store that made it and is staged until a Flush, the destructor or the end of the
 * outermost change writes it. Raw sqlite3 connections and plain byte writes prepare the harder
 * states: odd rows, garbage, a lock held elsewhere. Child processes are killed while writing to
 * show that a transaction is on disk whole or not at all. Tests that replace the clock, the
 * environment or the shared store undo that at their end.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>

#include "support/ChildProcess.h"
#include <ostream>
#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary and truncating, so the file holds exactly these bytes; the stream closes on return,
    // before a store opens the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened gives an empty string instead of a failure, so a missing file shows
// up as a mismatch in the caller's comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string file = folder.Path("prefs.sqlite");
};

// One typed key: how to set it, how to read it back as its own type, and as a wrong type.
struct TypedCase {
    const char* name;
    std::function<void(PreferenceStore&)> set;
    // Called twice, on the staged value and again on a reopened store, so it has to hold for both
    // memory and disk.
    std::function<bool(const PreferenceStore&)> readsBack;
    // Reading with another type's getter must give the caller's default and not a converted value.
    // The cases choose defaults that a conversion of the stored value would not produce.
    std::function<bool(const PreferenceStore&)> otherTypeGivesDefault;
};

// gtest finds this by argument-dependent lookup and shows the name in failures, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class PreferenceTypes : public PreferenceStoreTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(PreferenceTypes, SetGetPersistAndMismatch) {
    const TypedCase& c = GetParam();
    {
        PreferenceStore store(file);
        // The folder is new for each case, so the shared key "k" cannot be left over from the case
        // before.
        EXPECT_FALSE(store.HasKey("k"));
        c.set(store);
        EXPECT_TRUE(store.HasKey("k"));
        EXPECT_TRUE(c.readsBack(store));
        EXPECT_TRUE(c.otherTypeGivesDefault(store));
        EXPECT_TRUE(store.Flush());
    }
    PreferenceStore reopened(file);
    EXPECT_TRUE(reopened.HasKey("k"));
    EXPECT_TRUE(c.readsBack(reopened));
    EXPECT_TRUE(c.otherTypeGivesDefault(reopened));
}

using S = PreferenceStore;
// The values sit where a trip through the database could lose something. NaN is tested with isnan
// because it never equals itself, and SQLite stores a NaN bound as a double as NULL. The string
// with a NUL is built with its length, 3, since a plain literal would end at "a". The empty string
// is read with another default to tell it from a missing key. The date compares ticks of 100 ns:
// 737,424 days from year 1 to 2020 times 864,000,000,000 gives 637,134,336,000,000,000.
const TypedCase kTypedCases[] = {
    {"Int", [](S& s) { s.SetInt("k", -123456); },
     [](const S& s) { return s.GetInt("k") == -123456; },
     [](const S& s) { return s.GetFloat("k", 9.5f) == 9.5f && s.GetLong("k", 7) == 7 && !s.GetBool("k"); }},
    {"IntExtremes", [](S& s) { s.SetInt("k", std::numeric_limits<int>::min()); },
     [](const S& s) { return s.GetInt("k") == std::numeric_limits<int>::min(); },
     [](const S& s) { return s.GetString("k", "d") == "d"; }},
    {"Float", [](S& s) { s.SetFloat("k", 0.1f); },
     [](const S& s) { return s.GetFloat("k") == 0.1f; },
     [](const S& s) { return s.GetInt("k", 4) == 4; }},
    {"FloatNaN", [](S& s) { s.SetFloat("k", std::nanf("")); },
     [](const S& s) { return std::isnan(s.GetFloat("k")); },
     [](const S& s) { return s.GetInt("k", 4) == 4; }},
    {"FloatInfinity", [](S& s) { s.SetFloat("k", -std::numeric_limits<float>::infinity()); },
     [](const S& s) { return s.GetFloat("k") == -std::numeric_limits<float>::infinity(); },
     [](const S& s) { return s.GetLong("k", 4) == 4; }},
    {"String", [](S& s) { s.SetString("k", "Brigadeiro \xC3\xA9 bom"); },
     [](const S& s) { return s.GetString("k") == "Brigadeiro \xC3\xA9 bom"; },
     [](const S& s) { return s.GetInt("k", -1) == -1; }},
    {"StringWithNul", [](S& s) { s.SetString("k", std::string("a\0b", 3)); },
     [](const S& s) { return s.GetString("k") == std::string("a\0b", 3); },
     [](const S& s) { return s.GetBool("k", true); }},
    {"EmptyString", [](S& s) { s.SetString("k", ""); },
     [](const S& s) { return s.GetString("k", "default") == ""; },
     [](const S& s) { return s.GetInt("k", 3) == 3; }},
    {"Bool", [](S& s) { s.SetBool("k", true); },
     [](const S& s) { return s.GetBool("k") == true; },
     [](const S& s) { return s.GetInt("k", 0) == 0; }},
    {"Long", [](S& s) { s.SetLong("k", std::numeric_limits<int64_t>::min()); },
     [](const S& s) { return s.GetLong("k") == std::numeric_limits<int64_t>::min(); },
     [](const S& s) { return s.GetInt("k", 5) == 5; }},
    {"LongBinaryDate", [](S& s) { s.SetLong("k", DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToBinary()); },
     [](const S& s) { return DateTime::FromBinary(s.GetLong("k")).Ticks() == 637'134'336'000'000'000LL; },
     [](const S& s) { return s.GetInt("k", 5) == 5; }},
};

// The name becomes the end of the test's name, as in
// Types/PreferenceTypes.SetGetPersistAndMismatch/Int, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Types, PreferenceTypes, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefaults) {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("none"), 0);
    EXPECT_EQ(store.GetInt("none", 42), 42);
    EXPECT_EQ(store.GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("none", "x"), "x");
    EXPECT_EQ(store.GetString("none"), "");
    EXPECT_TRUE(store.GetBool("none", true));
    EXPECT_EQ(store.GetLong("none", -9), -9);
    EXPECT_EQ(store.Path(), file);
}

TEST_F(PreferenceStoreTest, ANewValueReplacesTheTypeOfAKey) {
    PreferenceStore store(file);
    store.SetInt("k", 1);
    store.SetString("k", "one");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "one");
    ASSERT_TRUE(store.Flush());
    // The key already has a row on disk as a string, so this flush has to replace type and value
    // together. The earlier change from int to string happened while both were still staged.
    store.SetFloat("k", 2.0f);
    ASSERT_TRUE(store.Flush());
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetFloat("k"), 2.0f);
    EXPECT_EQ(reopened.GetString("k", "none"), "none");
}

TEST_F(PreferenceStoreTest, ValuesPersistOnlyAfterFlush) {
    PreferenceStore writer(file);
    writer.SetInt("coins", 10);
    {
        PreferenceStore reader(file);
        EXPECT_FALSE(reader.HasKey("coins"));  // staged, not written
    }
    ASSERT_TRUE(writer.Flush());
    // Opened after the flush, so the value can only come from the file.
    PreferenceStore reader(file);
    EXPECT_EQ(reader.GetInt("coins"), 10);
}

TEST_F(PreferenceStoreTest, DestructorFlushes) {
    {
        PreferenceStore store(file);
        store.SetString("name", "Chef");
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("name"), "Chef");
}

TEST_F(PreferenceStoreTest, FlushWithNothingStagedSucceeds) {
    PreferenceStore store(file);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.Flush());
}

TEST_F(PreferenceStoreTest, DeleteKeyIsStagedAndPersisted) {
    {
        PreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("a");
        // Deleting a missing key must not fail the batch: if it did, the delete of "a" staged
        // beside it would be lost and the reopened store would still have it.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", -1), -1);
        // Sees the file as it was at the flush above. The staged deletes are written when store is
        // destroyed at the end of this block, after other has closed.
        PreferenceStore other(file);
        EXPECT_TRUE(other.HasKey("a"));  // not flushed yet
    }
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetInt("b"), 2);
}

TEST_F(PreferenceStoreTest, SetAfterDeleteWins) {
    {
        PreferenceStore store(file);
        store.SetInt("a", 1);
        store.DeleteKey("a");
        // Set, delete and set are all staged in one batch, so the last call for a key must win;
        // writing all sets before all deletes would lose the 3.
        store.SetInt("a", 3);
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("a"), 3);
}

TEST_F(PreferenceStoreTest, DeleteAllClearsEverythingThenLaterSetsStay) {
    {
        PreferenceStore store(file);
        for (int i = 0; i < 10; ++i) store.SetInt("key" + std::to_string(i), i);
        ASSERT_TRUE(store.Flush());
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("key3"));
        // Staged in the same batch as DeleteAll, so the wipe has to run before this write or
        // "fresh" would go with the old keys.
        store.SetBool("fresh", true);
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("key0"));
    EXPECT_FALSE(reopened.HasKey("key9"));
    EXPECT_TRUE(reopened.GetBool("fresh"));
}

TEST_F(PreferenceStoreTest, CreatesMissingParentFolders) {
    // None of a, b and c exists yet, and SQLite creates a database file but not its folders.
    std::string nested = folder.Path("a/b/c/prefs.sqlite");
    {
        PreferenceStore store(nested);
        store.SetInt("x", 1);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(PreferenceStore(nested).GetInt("x"), 1);
}

TEST_F(PreferenceStoreTest, UsesWriteAheadLogging) {
    { PreferenceStore store(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // WAL mode is recorded in the database file itself, so a plain connection that sets nothing
    // still reports it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Corrupt files: moved aside with the Unix time in the name, an error logged, a fresh store used.
struct GarbageCase {
    const char* name;
    std::string bytes;
    friend void PrintTo(const GarbageCase& c, std::ostream* os) { *os << c.name; }
};

class CorruptFile : public PreferenceStoreTest, public ::testing::WithParamInterface<GarbageCase> {
protected:
    // The store takes the time in the moved file's name from Clock; a fixed clock makes that name
    // predictable. The member is already built when SetUp runs.
    void SetUp() override { Clock::Set(clock); }
    // The clock is process-wide, so the fake is taken out before other tests run.
    void TearDown() override { Clock::Set(nullptr); }
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(DateTime::FromUnixSeconds(1'700'000'000).Ticks(), 0);
};

TEST_P(CorruptFile, IsMovedAsideAndAFreshStoreWorks) {
    WriteFile(file, GetParam().bytes);
    {
        LogCapture capture;
        PreferenceStore store(file);
        EXPECT_EQ(capture.ErrorCount(), 1);
        ASSERT_FALSE(capture.Entries().empty());
        // rfind with position 0 can match only at the start, so this is a "begins with" test; any
        // other line gives npos.
        EXPECT_EQ(capture.Entries()[0].line.rfind("PreferenceStore: ", 0), 0u) << capture.Entries()[0].line;
        EXPECT_TRUE(capture.Contains("corrupt-1700000000"));
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetInt("after", 5);
        EXPECT_TRUE(store.Flush());
    }
    std::string aside = file + ".corrupt-1700000000";
    ASSERT_TRUE(fs::exists(aside));
    // The file is moved and not rewritten: the bytes under the new name equal the ones that were
    // planted.
    EXPECT_EQ(ReadFile(aside), GetParam().bytes);
    LogCapture capture;
    PreferenceStore reopened(file);
    // The second open finds the fresh database and logs no error, which shows that the repair
    // happens once and not at each start.
    EXPECT_EQ(reopened.GetInt("after"), 5);
    EXPECT_EQ(capture.ErrorCount(), 0);
}

// Two inputs lack SQLite's header; the third has a valid 16-byte magic and fails only further in.
// Its NUL is added on its own because a string built from a literal stops at the first NUL: 15 + 1
// + 4080 bytes make 4096.
INSTANTIATE_TEST_SUITE_P(Garbage, CorruptFile, ::testing::Values(
    GarbageCase{"PlainText", "this is not a database, just some text that happens to be here\n"},
    GarbageCase{"RepeatedByte", std::string(8192, '\xAB')},
    GarbageCase{"SQLiteHeaderThenJunk",
                std::string("SQLite format 3") + std::string(1, '\0') + std::string(4080, '\x7F')}),
    CaseName());

TEST_F(PreferenceStoreTest, TwoCorruptionsInOneSecondKeepBothFiles) {
    // The fake clock stands still, so both files ask for the same name and the second has to take
    // the suffix "-1" instead of replacing the first.
    auto clock = std::make_shared<FakeClock>(DateTime::FromUnixSeconds(1'600'000'000).Ticks(), 0);
    Clock::Set(clock);
    LogCapture capture;
    WriteFile(file, "garbage one, long enough to be seen as a file of some kind.......");
    { PreferenceStore store(file); }
    // The first store left a working database here. Its side files go too, so that no old log is
    // applied to the second garbage file; removing one that does not exist is not an error.
    fs::remove(file);
    fs::remove(file + "-wal");
    fs::remove(file + "-shm");
    WriteFile(file, "garbage two, long enough to be seen as a file of some kind.......");
    { PreferenceStore store(file); }
    Clock::Set(nullptr);
    EXPECT_EQ(ReadFile(file + ".corrupt-1600000000").substr(0, 11), "garbage one");
    EXPECT_EQ(ReadFile(file + ".corrupt-1600000000-1").substr(0, 11), "garbage two");
    EXPECT_EQ(capture.ErrorCount(), 2);
}

TEST_F(PreferenceStoreTest, TruncatedDatabaseIsMovedAside) {
    {
        PreferenceStore store(file);
        // About 200 KB of values, so the table spans many pages and the cut below removes some of
        // them.
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    // A log left behind could still hold the pages about to be cut off, and SQLite would read them
    // from there.
    ASSERT_FALSE(fs::exists(file + "-wal"));  // checkpointed at close
    // The header survives in the first half, so the damage is not visible from the start of the
    // file alone.
    fs::resize_file(file, fs::file_size(file) / 2);
    LogCapture capture;
    PreferenceStore store(file);
    // A lower bound, since the test leaves open how many errors one damaged file causes.
    EXPECT_GE(capture.ErrorCount(), 1);
    EXPECT_TRUE(capture.Contains("PreferenceStore: "));
    store.SetInt("fine", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file).GetInt("fine"), 1);
}

TEST_F(PreferenceStoreTest, RowsOfUnknownTypeAreSkippedWithAWarning) {
    { PreferenceStore store(file); store.SetInt("good", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Written past the store: one row has a type number it does not know, the other a value that
    // does not fit its type. Each costs one warning, and the good row beside them still loads.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('odd', 99, 1), ('wrong', 0, 'text')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture capture;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_FALSE(store.HasKey("wrong"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_EQ(capture.ErrorCount(), 0);
}

TEST_F(PreferenceStoreTest, UnopenablePathKeepsValuesInMemoryAndFlushFails) {
    // A regular file in the path makes creating the folder fail for every user, while permission
    // bits would not stop root.
    WriteFile(folder.Path("blocker"), "a file where a folder should be");
    std::string impossible = folder.Path("blocker/sub/prefs.sqlite");
    // Declared before the store and so destroyed after it, which means the store's destructor,
    // with "x" still staged, also logs into the capture.
    LogCapture capture;
    PreferenceStore store(impossible);
    EXPECT_EQ(capture.ErrorCount(), 1);
    store.SetInt("x", 3);
    EXPECT_EQ(store.GetInt("x"), 3);
    EXPECT_FALSE(store.Flush());
    // One error came from opening and one from the failed flush.
    EXPECT_EQ(capture.ErrorCount(), 2);
    EXPECT_TRUE(capture.Entries().back().line.rfind("PreferenceStore: ", 0) == 0);
    EXPECT_EQ(ReadFile(folder.Path("blocker")), "a file where a folder should be");
}

TEST_F(PreferenceStoreTest, FlushFailureIsLoggedAndKeepsTheChangesStaged) {
    PreferenceStore store(file);
    store.SetInt("x", 1);
    // Another connection holds the write lock past the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock without changing anything, so the store can still read but not commit,
    // and the ROLLBACK below frees it with the data as it was.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture capture;
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(capture.ErrorCount(), 1);
        EXPECT_TRUE(capture.Contains("PreferenceStore: "));
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());  // the staged change is written on the next try
    EXPECT_EQ(PreferenceStore(file).GetInt("x"), 1);
}

// ---------------------------------------------------------------- changes of several keys

TEST_F(PreferenceStoreTest, FlushesInsideAChangeWaitForTheEndOfTheOutermostOne) {
    PreferenceStore store(file);
    store.BeginChange();
    store.SetInt("level", 3);
    // Inside a change, true means that the flush was accepted and put off, not that anything is on
    // disk.
    EXPECT_TRUE(store.Flush());
    store.BeginChange();
    store.SetInt("coins", 700);
    EXPECT_TRUE(store.Flush());
    // Closes the inner change only, so nothing is written yet: the other store below finds neither
    // key.
    EXPECT_TRUE(store.EndChange());
    EXPECT_EQ(store.GetInt("coins"), 700);  // reads see the change at once
    {
        PreferenceStore other(file);
        EXPECT_FALSE(other.HasKey("level"));
        EXPECT_FALSE(other.HasKey("coins"));
    }
    // The outermost end carries out the flushes that were put off, writing both keys in one go.
    EXPECT_TRUE(store.EndChange());
    PreferenceStore other(file);
    EXPECT_EQ(other.GetInt("level"), 3);
    EXPECT_EQ(other.GetInt("coins"), 700);
}

TEST_F(PreferenceStoreTest, AChangeWithoutAFlushLeavesItsKeysStaged) {
    PreferenceStore store(file);
    {
        // The change lasts as long as this object. No flush is asked for inside it, so its end has
        // none to carry out and "spin" stays staged.
        PreferenceStore::Change change(store);
        store.SetLong("spin", 42);  // a write that waits for the next flush
    }
    // The temporary store closes at the end of the statement, so it is out of the way before the
    // next flush.
    EXPECT_FALSE(PreferenceStore(file).HasKey("spin"));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file).GetLong("spin"), 42);
}

TEST_F(PreferenceStoreTest, EndingAChangeThatWasNeverBegunDoesNothing) {
    PreferenceStore store(file);
    // A stray end reports success and must leave the nesting as it was, or the next flush would be
    // put off or refused.
    EXPECT_TRUE(store.EndChange());
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Flush());  // not held by the stray end
    EXPECT_EQ(PreferenceStore(file).GetInt("x"), 1);
}

// A writer killed after each flush inside a change leaves none of it; killed after the change,
// all of it.
TEST_F(PreferenceStoreTest, AWriterKilledInsideAChangeLeavesNoneOfIt) {
    {
        PreferenceStore store(file);
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 0);
        ASSERT_TRUE(store.Flush());
    }
    // Rounds 1 to 3 stop inside the change, after that many flushes; round 4 waits for the 'e'
    // sent after EndChange. In round 2 the writer has raised "a" and "b" in memory, yet the file
    // still holds 0 for all three keys.
    for (int killAfter = 1; killAfter <= 4; ++killAfter) {
        SCOPED_TRACE("killed after flush " + std::to_string(killAfter));
        // Started with no store open in this process: an SQLite connection must not be carried
        // into a child.
        testing::ChildProcess writer([&](testing::ChildProcess& self) {
            PreferenceStore store(file);
            store.BeginChange();
            for (const char* key : {"a", "b", "c"}) {
                store.SetInt(key, store.GetInt(key) + 1);
                // Leaves at once without running destructors, so the store cannot flush on the way
                // out, and the exit code shows up in the check for a signal below.
                if (!store.Flush()) _exit(3);
                self.Report('f');
                self.Await<char>();  // the parent's word, so the kill lands before the next step
            }
            if (!store.EndChange()) _exit(3);
            self.Report('e');
            // The writer has to be alive when the kill comes; leaving normally would run the
            // store's destructor and fail the check for a signal.
            self.Stay();
        });
        for (int n = 0; n < killAfter; ++n) {
            ASSERT_TRUE(writer.Receive<char>());
            // No answer after the last report, so the writer is held in Await when it is killed
            // and cannot start another step.
            if (n + 1 < killAfter) ASSERT_TRUE(writer.Tell('g'));
        }
        writer.Kill();
        const int status = writer.Wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own: " << status;

        PreferenceStore store(file);
        const int a = store.GetInt("a", -1);
        EXPECT_EQ(store.GetInt("b", -1), a);
        EXPECT_EQ(store.GetInt("c", -1), a);
        // All three keys agree by now, so one value tells whether the change is there: 1 after its
        // end, 0 before.
        EXPECT_EQ(a, killAfter == 4 ? 1 : 0);
        // The writer adds 1 to what it finds, so the next round has to start from 0 again.
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 0);
        ASSERT_TRUE(store.Flush());
    }
}

class SharedStore : public PreferenceStoreTest {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            // The value is copied into a string because a later setenv may invalidate the pointer.
            // A variable that is not set is kept as nullopt, apart from one that is set but empty.
            const char* v = getenv(name);
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            // Asks whether the variable was set, not whether it had text, so an empty one comes
            // back as empty and a missing one is removed.
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(SharedStore, DefaultPathFollowsXdgDataHomeThenHome) {
    setenv("XDG_DATA_HOME", "/data/home", 1);
    setenv("HOME", "/home/chef", 1);
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/data/home/BrisolaKitchen/preferences.sqlite");
    // An empty XDG_DATA_HOME counts as not set, so this gives the same path under HOME as removing
    // it does below.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/home/chef/.local/share/BrisolaKitchen/preferences.sqlite");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/home/chef/.local/share/BrisolaKitchen/preferences.sqlite");
}

TEST_F(SharedStore, InstanceOpensTheDefaultPathAndOpenSharedFlushesTheOldOne) {
    // Comes before DefaultPath so that the shared store lands in the temporary folder and not
    // among the user's own data.
    setenv("XDG_DATA_HOME", folder.Path("xdg").c_str(), 1);
    std::string first = PreferenceStore::DefaultPath();
    PreferenceStore::OpenShared(first);
    PreferenceStore& shared = PreferenceStore::Instance();
    EXPECT_EQ(shared.Path(), first);
    EXPECT_EQ(&PreferenceStore::Instance(), &shared);
    shared.SetInt("level", 7);

    std::string second = folder.Path("second.sqlite");
    // From here on the test asks Instance() again, because the reference shared names the store
    // being replaced. "level" was never flushed by hand, so finding it in the first file shows
    // that the replacement wrote it.
    PreferenceStore::OpenShared(second);
    EXPECT_EQ(PreferenceStore::Instance().Path(), second);
    EXPECT_EQ(PreferenceStore(first).GetInt("level"), 7);  // flushed when replaced
    EXPECT_FALSE(PreferenceStore::Instance().HasKey("level"));
    // Lets go of the shared store while its folder still exists; the fixture removes the folder
    // after the test.
    PreferenceStore::CloseShared();
}

// A writer killed at a random moment leaves one whole burst: the transaction is atomic.
TEST_F(PreferenceStoreTest, KilledWriterLeavesOneWholeBurst) {
    constexpr int kKeys = 200;
    constexpr int kRounds = 6;
    auto key = [](int k) { return "key" + std::to_string(k); };
    {
        PreferenceStore store(file);
        for (int k = 0; k < kKeys; ++k) store.SetInt(key(k), 0);
        ASSERT_TRUE(store.Flush());
    }
    // Seeded differently on each run, so the kills fall at different points of a write from run to
    // run.
    std::mt19937 rng(std::random_device{}());
    int previous = 0;
    for (int round = 0; round < kRounds; ++round) {
        testing::ChildProcess writer([&](testing::ChildProcess& self) {
            PreferenceStore store(file);
            // Goes on from the number on disk, so bursts keep rising from round to round and a
            // later round cannot pass on old data.
            int burst = store.GetInt(key(0), 0);
            // The bound makes a writer that nobody kills end with code 5 instead of running for
            // ever.
            for (int n = 0; n < 1'000'000; ++n) {
                ++burst;
                for (int k = 0; k < kKeys; ++k) store.SetInt(key(k), burst);
                if (!store.Flush()) _exit(3);
                // Sent only after Flush has succeeded, so a number the parent receives stands for
                // a committed burst.
                self.Report(burst);
            }
            _exit(5);
        });
        // Wait for the first committed burst, then kill at a random moment.
        std::optional<int> first = writer.Receive<int>();
        // Without one commit in this round the file could still hold the previous burst, and the
        // check against previous would fail by chance.
        ASSERT_TRUE(first);
        int acked = *first;
        // Up to 30 ms, in microseconds, which lets the kill fall before, during or after a commit.
        usleep(std::uniform_int_distribution<useconds_t>(0, 30'000)(rng));
        writer.Kill();
        const int status = writer.Wait();
        // Reports sent before the kill may still be waiting, so the loop below reads until there
        // are none and acked ends as the last burst reported.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended early: " << status;
        while (std::optional<int> value = writer.Receive<int>()) acked = *value;

        PreferenceStore store(file);
        int seen = store.GetInt(key(0), -1);
        // All 200 keys must carry one number; a mix of 17 and 18 would mean that half a
        // transaction was kept. With 17 as the last report, 18 throughout is also right: the kill
        // can fall between the commit and its report.
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.GetInt(key(k), -1), seen) << "key " << k;
        // Every acknowledged burst is durable; the one in flight may or may not have committed.
        EXPECT_GE(seen, acked);
        EXPECT_LE(seen, acked + 1);
        EXPECT_GT(seen, previous);
        previous = seen;
    }
}

}  // namespace
}  // namespace engine
