// The window options on a real X server: the game opens a 1280 x 720 window by default and
// with --windowed, fills the screen with --fullscreen (the last of the two wins), and closes
// after --frames frames.
#include <ostream>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/GameProcessFixture.h"
#include "support/XvfbServer.h"

namespace {

struct WindowCase {
    std::vector<std::string> arguments;
    std::string window;  // as the game's log line says it
    // Describes the case in words: {"--fullscreen", "--windowed"} prints "with --fullscreen
    // --windowed ", and an empty list prints "with no option".
    friend void PrintTo(const WindowCase& c, std::ostream* os) {
        *os << "with ";
        for (const std::string& a : c.arguments) *os << a << " ";
        if (c.arguments.empty()) *os << "no option";
    }
};

class WindowOptionsTest : public GameProcessFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowOptionsTest, TheWindowOpensAsAskedAndClosesAfterItsFrames) {
    // The full-screen cases expect this screen size in the log line, so the numbers here and the
    // "1920 x 1080" strings in the case list must change together. The server object also has to
    // outlive the game's run, because DISPLAY points at it.
    XvfbServer x(1920, 1080);
    ASSERT_TRUE(x.Running()) << x.Problem();
    ExternalProgram::Options options = Quiet();
    options.environment["DISPLAY"] = x.Display();
    std::vector<std::string> arguments = GetParam().arguments;
    // Appended behind the case's own options, which keeps their order; the cases that give both
    // modes depend on it.
    arguments.insert(arguments.end(), {"--frames=20", "--verbose"});
    const ExternalProgram::Result run = Game(arguments, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "[Info] SdlPlatform: " + GetParam().window + " window on the x11 display"))
        << run.err;
    EXPECT_FALSE(Contains(run.out, "headless")) << run.out;
}

TEST_F(GameProcessFixture, WithADisplayHeadlessStillRunsWithoutAWindow) {
    XvfbServer x(1280, 720);
    ASSERT_TRUE(x.Running()) << x.Problem();
    ExternalProgram::Options options = Quiet();
    options.environment["DISPLAY"] = x.Display();
    const ExternalProgram::Result run = Game({"--headless", "--frames=20", "--verbose"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "ran 20 frames")) << run.out;
    // The windowed cases look for this same log prefix. Its absence shows that --headless wins
    // even though DISPLAY names a running server.
    EXPECT_FALSE(Contains(run.err, "SdlPlatform:")) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowOptionsTest,
                         ::testing::Values(WindowCase{{}, "a 1280 x 720"}, WindowCase{{"--windowed"}, "a 1280 x 720"},
                                           WindowCase{{"--fullscreen"}, "a full-screen 1920 x 1080"},
                                           WindowCase{{"--fullscreen", "--windowed"}, "a 1280 x 720"},
                                           WindowCase{{"--windowed", "--fullscreen"}, "a full-screen 1920 x 1080"}),
                         CaseName());

}  // namespace
