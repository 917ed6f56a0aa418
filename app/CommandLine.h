#pragma once
// The game's command line, read with getopt_long: what to run (the window or the headless
// runtime, for how many frames), where the assets and the saved progress are, and how much the
// log says, and the link the game was opened with. A bad option or value gives Outcome::Error
// with a line that says what was wrong.
//   CommandLine line = CommandLine::Parse(argc, argv);
//   if (line.outcome == CommandLine::Outcome::Error) { /* line.error, Usage(), exit 2 */ }
#include <optional>
#include <string>

struct CommandLine {
    enum class Outcome { Run, Help, Version, Error };

    static constexpr long long kMaxFrames = 2147483647;  // the runtime counts frames in an int
    static constexpr int kHeadlessFrames = 600;

    Outcome outcome = Outcome::Run;
    std::string error;
    bool headless = false;
    bool verbose = false;
    std::optional<bool> fullscreen;  // none: windowed
    std::optional<int> frames;       // none: kHeadlessFrames headless, until closed in a window
    std::string assetsDir;
    std::string dataDir;
    std::string deepLink;  // the link the game was opened with (a campaign's)

    static CommandLine Parse(int argc, char** argv);
    static std::string Usage(const std::string& program);
};
