// The end of the game's process: what it saved is committed and its store closed, the log and
// the analytics written out, and its output printed, before the process ends.
#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "support/GameProcessFixture.h"

namespace {

namespace fs = std::filesystem;

class ProcessEndTest : public GameProcessFixture {};

TEST_F(ProcessEndTest, ARunEndsWithItsSavesClosedAndItsFilesWritten) {
    const ExternalProgram::Result run = Game({"--headless", "--frames=30"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Brisola Kitchen: ran 30 frames.\n")) << run.out;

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
    EXPECT_EQ(log.back(), '\n') << "the log's last line is whole";
    EXPECT_FALSE(Read(state / "analytics/gameanalytics.jsonl").empty());
}

}  // namespace
