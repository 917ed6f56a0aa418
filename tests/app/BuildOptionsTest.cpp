// Building the game for people other than CI: without the tests, the game needs no GoogleTest.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildPaths.h"
#include "support/GameProcessFixture.h"

namespace {

// Configures the project from its sources with the tests off, then searches the generated Ninja
// rules for the game, GoogleTest and the test programs; nothing is compiled.
class BuildOptionsTest : public GameProcessFixture {};

TEST_F(BuildOptionsTest, WithoutTestsTheGameConfiguresWithNoGoogleTest) {
    const std::string build = home.Path("build");
    ExternalProgram::Options options = Quiet();
    options.timeoutSeconds = 240.0;
    // With the GTest package disabled, find_package(GTest) finds nothing even where GoogleTest is
    // installed, and a REQUIRED lookup would fail the configure.
    const ExternalProgram::Result configure =
        ExternalProgram::Run({CMAKE_COMMAND, "-S", SOURCE_DIR, "-B", build, "-G", "Ninja", "-DBUILD_TESTING=OFF",
                              "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"},
                             options);
    ASSERT_EQ(configure.exitCode, 0) << configure.out << configure.err;
    std::ifstream in(build + "/build.ninja");
    std::stringstream rules;
    rules << in.rdbuf();
    // Without this match, the two absences below would also hold for an empty or unreadable
    // build.ninja.
    EXPECT_NE(rules.str().find("app/brisola_kitchen"), std::string::npos) << "the game is built";
    EXPECT_EQ(rules.str().find("gtest"), std::string::npos) << "and nothing of GoogleTest";
    EXPECT_EQ(rules.str().find("tests_"), std::string::npos) << "nor a test program";
}

}  // namespace
