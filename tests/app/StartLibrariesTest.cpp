// What the loader brings in before the game's first frame: not the network and sound libraries,
// which the game opens when it first needs them; and never a library from the folder the game is
// started in.
#include <fstream>

#include "support/GameProcessFixture.h"

namespace {

class StartLibrariesTest : public GameProcessFixture {};

TEST_F(StartLibrariesTest, TheNetworkAndSoundLibrariesAreOpenedOnlyWhenNeeded) {
    const ExternalProgram::Result linked = ExternalProgram::Run({"ldd", GAME_EXECUTABLE}, Quiet());
    ASSERT_EQ(linked.exitCode, 0) << linked.err;
    // The listing holds the game's own libraries and the system's (with or without the window).
    ASSERT_TRUE(Contains(linked.out, "libengine.so")) << linked.out;
    ASSERT_TRUE(Contains(linked.out, "libsqlite3.so")) << linked.out;
    for (const char* opened : {"libcurl", "libSDL2_mixer"})
        EXPECT_FALSE(Contains(linked.out, opened)) << opened << " is loaded at start:\n" << linked.out;
}

TEST_F(StartLibrariesTest, LibrariesInTheFolderTheGameStartsFromAreNotLoaded) {
    // Files named as libraries the game and its own libraries need, in its working folder.
    for (const char* name : {"libstdc++.so.6", "libsqlite3.so.0", "libSDL2-2.0.so.0", "libcurl.so.4"})
        std::ofstream(home.Path(name)) << "not a library\n";
    const ExternalProgram::Result version = Game({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, std::string("Brisola Kitchen ") + GAME_VERSION + "\n");
    const ExternalProgram::Result run = Game({"--headless", "--frames=2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Brisola Kitchen: ran 2 frames.")) << run.out;
}

}  // namespace
