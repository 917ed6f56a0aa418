// The player's folders after the XDG rules.
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/util/UserFolders.h"

namespace {

using engine::UserFolders;

// Sets the variables for one test and puts them back afterwards.
class UserFoldersTest : public ::testing::Test {
protected:
    // Keeps an unset variable apart from an empty one, since TearDown has to restore either state.
    // The value is copied into a string because a later setenv may invalidate what getenv
    // returned.
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Runs after a failed test too, so changed variables do not leak into the next one.
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }
    // A variable that a test changes must be listed here, or it would stay changed for the rest of
    // the process.
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(UserFoldersTest, EachFolderFollowsItsVariable) {
    setenv("XDG_DATA_HOME", "/d", 1);
    setenv("XDG_STATE_HOME", "/s", 1);
    setenv("XDG_CONFIG_HOME", "/c", 1);
    EXPECT_EQ(UserFolders::DataFolder(), "/d/BrisolaKitchen");
    EXPECT_EQ(UserFolders::StateFolder(), "/s/BrisolaKitchen");
    EXPECT_EQ(UserFolders::ConfigFolder(), "/c/BrisolaKitchen");
}

// Each kind of folder has its own default below HOME: .local/share for data, .local/state for
// state and .config for settings.
TEST_F(UserFoldersTest, WithoutTheVariablesTheFoldersAreBelowTheHomeFolder) {
    setenv("HOME", "/home/cook", 1);
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_STATE_HOME", "", 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserFolders::DataFolder(), "/home/cook/.local/share/BrisolaKitchen");
    EXPECT_EQ(UserFolders::StateFolder(), "/home/cook/.local/state/BrisolaKitchen");
    EXPECT_EQ(UserFolders::ConfigFolder(), "/home/cook/.config/BrisolaKitchen");
}

TEST_F(UserFoldersTest, AGivenDataFolderReplacesTheDataFolderOnly) {
    setenv("XDG_DATA_HOME", "/d", 1);
    setenv("XDG_STATE_HOME", "/s", 1);
    UserFolders::SetDataFolder("/games/progress");
    // The given folder is used as it stands, with no game name appended.
    EXPECT_EQ(UserFolders::DataFolder(), "/games/progress");
    EXPECT_EQ(UserFolders::StateFolder(), "/s/BrisolaKitchen");
    // The override lives outside the environment, so TearDown does not undo it. The test has to
    // withdraw it itself, after which the variable decides again.
    UserFolders::SetDataFolder("");
    EXPECT_EQ(UserFolders::DataFolder(), "/d/BrisolaKitchen");
}

}  // namespace
