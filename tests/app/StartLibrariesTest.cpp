// What the loader brings in before the game's first frame: not the network and sound libraries,
// which the game opens when it first needs them.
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

}  // namespace
