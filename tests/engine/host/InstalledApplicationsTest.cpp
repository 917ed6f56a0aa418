// Whether another application is installed: its desktop entry in the applications folder of
// the player's data folder or of one of the system's data folders; ids that are no plain
// dotted names are never looked for.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/host/InstalledApplications.h"
#include "support/TempFolder.h"

namespace {

// The fixture points both search variables into a temporary folder, so a lookup meets the entries
// a test wrote and not those of the machine running it. The old values are kept first and put back
// in TearDown, because the environment belongs to the whole process.
class InstalledApplicationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keep("XDG_DATA_HOME", dataHome);
        Keep("XDG_DATA_DIRS", dataDirs);
        setenv("XDG_DATA_HOME", folder.Path("home").c_str(), 1);
        // A colon parts the system folders. The tests write entries to system2 and none to
        // system1, so finding one there shows that the search goes on past the first folder.
        setenv("XDG_DATA_DIRS", (folder.Path("system1") + ":" + folder.Path("system2")).c_str(), 1);
        engine::InstalledApplications::Set(nullptr);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", dataHome);
        Restore("XDG_DATA_DIRS", dataDirs);
    }
    // The folders are made first because an ofstream creates a file but not its parent folders.
    void Entry(const std::string& dataFolder, const std::string& id) {
        std::filesystem::create_directories(folder.Path(dataFolder + "/applications"));
        std::ofstream(folder.Path(dataFolder + "/applications/" + id + ".desktop")) << "[Desktop Entry]\n";
    }
    static bool Installed(const std::string& id) { return engine::InstalledApplications::Current().IsInstalled(id); }

    struct Saved {
        // Tells a variable that was unset from one that was set to an empty text; Restore needs
        // the difference.
        bool had = false;
        std::string value;
    };
    static void Keep(const char* name, Saved& saved) {
        const char* value = getenv(name);
        saved.had = value != nullptr;
        // Copied at once, since a later setenv may invalidate the pointer getenv gave.
        if (value) saved.value = value;
    }
    static void Restore(const char* name, const Saved& saved) {
        if (saved.had) setenv(name, saved.value.c_str(), 1);
        else unsetenv(name);
    }

    engine::testing::TempFolder folder{"installed_apps"};
    Saved dataHome, dataDirs;
};

TEST_F(InstalledApplicationsTest, AnApplicationIsInstalledWhereItsDesktopEntryIs) {
    Entry("home", "org.example.Pide");
    Entry("system2", "org.example.Kebab");
    EXPECT_TRUE(Installed("org.example.Pide"));
    EXPECT_TRUE(Installed("org.example.Kebab"));
    EXPECT_FALSE(Installed("org.example.Simit"));
}

TEST_F(InstalledApplicationsTest, AnIdThatCouldLeaveTheFolderIsNeverLookedFor) {
    Entry("home", "secret");
    // With this folder in place "sub/../secret" resolves to the real entry, so a refusal must come
    // from the form of the id.
    std::filesystem::create_directories(folder.Path("home/applications/sub"));
    for (const char* id : {"../applications/secret", "sub/../secret", "", ".secret", "secret.", "a..b", "a b"}) {
        EXPECT_FALSE(engine::InstalledApplications::IsValidId(id)) << id;
        EXPECT_FALSE(Installed(id)) << id;
    }
    // The same entry is found by its plain id, so the refusals above were not caused by an absent
    // file.
    EXPECT_TRUE(Installed("secret"));
}

}  // namespace
