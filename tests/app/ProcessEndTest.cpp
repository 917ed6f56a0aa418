// The end of the game's process, headless and in a window: what it saved is committed and its
// store closed, the log and the analytics written out, and its output printed, before the process
// ends.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "support/CaseName.h"
#include "support/GameProcessFixture.h"

namespace {

namespace fs = std::filesystem;

struct RunCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> videoDriver;
    const char* output;   // printed, in full
    const char* logLine;  // in the log
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class ProcessEndTest : public GameProcessFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ProcessEndTest, ARunEndsWithItsSavesClosedAndItsFilesWritten) {
    if (GetParam().videoDriver && !GAME_HAS_WINDOW) GTEST_SKIP() << "the game is built without its window";
    ExternalProgram::Options options = Quiet();
    options.environment["SDL_VIDEODRIVER"] = GetParam().videoDriver;
    const ExternalProgram::Result run = Game(GetParam().arguments, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().output);

    // Closed: the write-ahead log went back into the file, and nothing is left beside it.
    const fs::path progress = home.Path("data") + "/BrisolaKitchen";
    EXPECT_TRUE(fs::is_regular_file(progress / "preferences.sqlite"));
    EXPECT_FALSE(fs::exists(progress / "preferences.sqlite-wal"));
    EXPECT_FALSE(fs::exists(progress / "preferences.sqlite-shm"));
    {
        // What the first start saved reached the file.
        engine::PreferenceStore saved((progress / "preferences.sqlite").string());
        EXPECT_EQ(saved.SavingState(), engine::PreferenceStore::Saving::Works) << "the lock was given back";
        EXPECT_TRUE(saved.HasKey("CurrentLanguage"));
        EXPECT_TRUE(saved.HasKey("general_values"));
    }

    const fs::path state = home.Path("state") + "/BrisolaKitchen";
    const std::string log = Read(state / "BrisolaKitchen.log");
    EXPECT_TRUE(Contains(log, "[Info] Brisola Kitchen ")) << log;
    EXPECT_TRUE(Contains(log, GetParam().logLine)) << log;
    EXPECT_EQ(log.back(), '\n') << "the log's last line is whole";
    EXPECT_FALSE(Read(state / "analytics/gameanalytics.jsonl").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProcessEndTest,
    ::testing::Values(RunCase{"headless", {"--headless", "--frames=30"}, std::nullopt,
                              "Brisola Kitchen: running the headless runtime for 30 frames.\n"
                              "Brisola Kitchen: ran 30 frames.\n",
                              "[Info] "},
                      RunCase{"in an unseen window", {"--frames=30"}, "offscreen", "",
                              "window on the offscreen display"}),
    CaseName());

}  // namespace
