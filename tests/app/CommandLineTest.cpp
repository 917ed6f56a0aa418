// The game's command line, run as a player runs it: each option, bad values and unknown options
// (the usage and exit status 2), the folders it writes to, and a missing or incomplete assets
// folder (one clear line and exit status 1).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "support/CaseName.h"
#include "support/GameProcessFixture.h"

namespace {

namespace fs = std::filesystem;

// Starts the game as a separate process and judges it by its exit status, its two output streams
// and the files it leaves. Single cases pass their arguments to Game and compare the result, while
// two tables, one of bad command lines and one of damaged asset folders, each go through one
// shared test body. Runs within a test share the fixture's home folder, so the log, saved progress
// and campaign link cases build on what an earlier run left there.
const std::string kProgram = "brisola_kitchen";

class CommandLineTest : public GameProcessFixture {};

TEST_F(CommandLineTest, HelpListsEveryOptionAndRunsNothing) {
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        // --headless is added so that a run would start, and show in the output, if the help
        // option did not win over it.
        const ExternalProgram::Result run = Game({help, "--headless"});
        EXPECT_EQ(run.exitCode, 0);
        // rfind with position 0 can match only at the very start, so a result of 0 means the
        // output begins with the usage line.
        EXPECT_EQ(run.out.rfind("Usage: " + kProgram + " [OPTION]...\n", 0), 0u) << run.out;
        for (const char* option : {"--help", "--version", "--verbose", "--headless", "--frames=N", "--fullscreen",
                                   "--windowed", "--assets-dir=DIR", "--data-dir=DIR", "--deep-link=LINK"})
            EXPECT_TRUE(Contains(run.out, option)) << option;
        EXPECT_FALSE(Contains(run.out, "running the headless runtime"));
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CommandLineTest, VersionIsTheProjectsOneVersion) {
    for (const char* version : {"--version", "-V"}) {
        SCOPED_TRACE(version);
        const ExternalProgram::Result run = Game({version});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, std::string("Brisola Kitchen ") + GAME_VERSION + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CommandLineTest, HeadlessRunsTheGivenNumberOfFrames) {
    const ExternalProgram::Result run = Game({"--headless", "--frames=7"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Brisola Kitchen: running the headless runtime for 7 frames.\nBrisola Kitchen: ran 7 frames.\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CommandLineTest, ANormalHeadlessSessionPrintsNothingOnStandardError) {
    // The default 600 frames, and long enough to reach the main menu.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--headless"}, std::vector<std::string>{"--headless", "--frames=2400"}}) {
        SCOPED_TRACE(arguments.back());
        const ExternalProgram::Result run = Game(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(Contains(run.out, "ran ")) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CommandLineTest, VerboseShowsEveryLineOnStandardError) {
    // The same length of run leaves standard error empty without --verbose, as the test above
    // checks, so the lines found here are there because of that option.
    const ExternalProgram::Result run = Game({"--headless", "--frames=2400", "--verbose"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(run.err, std::string("[Info] Brisola Kitchen ") + GAME_VERSION + ": assets in " + ASSETS_DIR))
        << run.err;
    EXPECT_TRUE(Contains(run.err, "[Info] BrisolaLogo: Start Cross Fade In")) << run.err;
}

TEST_F(CommandLineTest, TheLogFileIsInTheStateFolderAndTheLastFiveAreKept) {
    // Seven starts are two more than the five files kept, so the two oldest logs must be gone. A
    // failed start stops the test, since the list below would then prove nothing.
    for (int session = 0; session < 7; ++session) ASSERT_EQ(Game({"--headless", "--frames=1"}).exitCode, 0);
    const fs::path logs = home.Path("state") + "/BrisolaKitchen";
    std::vector<std::string> names;
    // The state folder also holds the analytics files' own folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(logs))
        if (entry.path().extension() == ".log") names.push_back(entry.path().filename());
    // A directory_iterator gives no fixed order. Once sorted, the numbered names come first,
    // because digits sort before the "l" of "log".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BrisolaKitchen.1.log", "BrisolaKitchen.2.log", "BrisolaKitchen.3.log",
                                               "BrisolaKitchen.4.log", "BrisolaKitchen.log"}));
    std::ifstream in(logs / "BrisolaKitchen.log");
    std::string first;
    std::getline(in, first);
    // These sessions ran without --verbose, so the log file holds Info lines that standard error
    // does not show.
    EXPECT_TRUE(Contains(first, std::string("[Info] Brisola Kitchen ") + GAME_VERSION + ": assets in ")) << first;
}

TEST_F(CommandLineTest, DataDirHoldsTheSavedProgress) {
    const std::string progress = home.Path("elsewhere/progress");
    const ExternalProgram::Result run = Game({"--headless", "--frames=700", "--data-dir=" + progress});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(progress + "/preferences.sqlite"));
    // This has to be checked before the second run, which writes that very file.
    EXPECT_FALSE(fs::exists(home.Path("data") + "/BrisolaKitchen/preferences.sqlite"));

    // The same run without --data-dir proves that the default path is spelled correctly here, so
    // its absence above was the option's doing and not a wrong path in the test.
    const ExternalProgram::Result usual = Game({"--headless", "--frames=700"});
    EXPECT_EQ(usual.exitCode, 0);
    EXPECT_TRUE(fs::is_regular_file(home.Path("data") + "/BrisolaKitchen/preferences.sqlite"));
}

// The campaign link arrives as a player's desktop opens the game with it: the reward waits in the
// saved progress for the main menu, once; another link is named in a warning and the game runs.
TEST_F(CommandLineTest, DeepLinkLeavesTheCampaignRewardWaitingOnce) {
    const std::string link = "--deep-link=brisolakitchen://donercampaign";
    // The reward messages are Info lines, so both campaign runs need --verbose to show them on
    // standard error; the warning about the unknown link is expected without it.
    const ExternalProgram::Result first = Game({"--headless", "--frames=1", "--verbose", link});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(Contains(first.err, "[Info] CampaignManager: the campaign link's reward waits for the main menu"))
        << first.err;
    // A new process in the same home folder finds the reward the first one saved, and must report
    // it as already waiting instead of adding it again.
    const ExternalProgram::Result again = Game({"--headless", "--frames=1", "--verbose", link});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(Contains(again.err, "[Info] CampaignManager: the campaign link's reward is already waiting"))
        << again.err;

    const ExternalProgram::Result other = Game({"--headless", "--frames=1", "--deep-link=brisolakitchen://elsewhere"});
    EXPECT_EQ(other.exitCode, 0);
    EXPECT_TRUE(Contains(other.err, "CampaignManager: unknown link \"brisolakitchen://elsewhere\", nothing to reward"))
        << other.err;
}

TEST_F(CommandLineTest, AssetsDirPointsAtAnotherCopyOfTheAssets) {
    // The space in the name checks that the path stays whole as a single argument and in the log
    // line.
    const std::string copy = home.Path("copied assets");
    fs::copy(ASSETS_DIR, copy, fs::copy_options::recursive);
    // Here the folder is an argument of its own, where other cases join it to the option with "=",
    // so both forms are covered.
    const ExternalProgram::Result run = Game({"--headless", "--frames=3", "--verbose", "--assets-dir", copy});
    EXPECT_EQ(run.exitCode, 0);
    // The comma marks the end of the path, so a longer path that merely begins with this one does
    // not match.
    EXPECT_TRUE(Contains(run.err, "assets in " + copy + ",")) << run.err;
}

// ---------------------------------------------------------------- a bad command line

struct BadLineCase {
    std::vector<std::string> arguments;
    std::string complaint;  // the line before the usage, after the program's name
    // GoogleTest finds this friend by argument-dependent lookup and prints the case with it
    // instead of dumping its bytes. An empty argument is written as "nothing" so that it stays
    // visible.
    friend void PrintTo(const BadLineCase& c, std::ostream* os) {
        for (const std::string& a : c.arguments) *os << (a.empty() ? "nothing" : a) << " ";
    }
};

// The parameter comes in through WithParamInterface because TestWithParam would bring in
// ::testing::Test a second time, beside the fixture's own.
class BadCommandLineTest : public GameProcessFixture, public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(BadCommandLineTest, SaysWhatIsWrongShowsTheUsageAndExitsWithTwo) {
    const ExternalProgram::Result run = Game(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "") << "nothing ran";
    // If there is no newline, find gives npos and substr takes the whole text, so the comparison
    // below still works and shows what was printed.
    const std::string first = run.err.substr(0, run.err.find('\n'));
    // For --frames=0 the expected line is: brisola_kitchen: --frames takes a whole number of
    // frames from 1 to 2147483647, not "0".
    EXPECT_EQ(first, kProgram + ": " + GetParam().complaint);
    EXPECT_TRUE(Contains(run.err, "\nUsage: " + kProgram + " [OPTION]...\n")) << run.err;
}

// The frames cases append the rejected text in quotes. The upper limit is the largest signed
// 32-bit integer, so 2147483648 in the table is the first value too large.
const std::string kFramesRange = "--frames takes a whole number of frames from 1 to 2147483647, not ";

// In "-vx" the complaint names only x, so short options may be grouped and the -v before it is
// accepted. The " 5" and "12x" cases require the whole value to be digits, where a lenient number
// parser would skip the space or stop at the letter. In the last case a valid --headless comes
// first and still must not start a run.
INSTANTIATE_TEST_SUITE_P(Options, BadCommandLineTest,
                         ::testing::Values(BadLineCase{{"--nope"}, "unknown option --nope"},
                                           BadLineCase{{"-x"}, "unknown option -x"},
                                           BadLineCase{{"-vx"}, "unknown option -x"},
                                           BadLineCase{{"--headless=yes"}, "--headless takes no value"},
                                           BadLineCase{{"--frames"}, "--frames needs a value"},
                                           BadLineCase{{"--frames=0"}, kFramesRange + "\"0\""},
                                           BadLineCase{{"--frames=-3"}, kFramesRange + "\"-3\""},
                                           BadLineCase{{"--frames=ten"}, kFramesRange + "\"ten\""},
                                           BadLineCase{{"--frames=12x"}, kFramesRange + "\"12x\""},
                                           BadLineCase{{"--frames= 5"}, kFramesRange + "\" 5\""},
                                           BadLineCase{{"--frames=2147483648"}, kFramesRange + "\"2147483648\""},
                                           BadLineCase{{"--frames=99999999999"}, kFramesRange + "\"99999999999\""},
                                           BadLineCase{{"--assets-dir="}, "--assets-dir needs a folder"},
                                           BadLineCase{{"--data-dir="}, "--data-dir needs a folder"},
                                           BadLineCase{{"--deep-link="}, "--deep-link needs a link"},
                                           BadLineCase{{"--headless", "extra"}, "unexpected argument extra"}),
                         CaseName());

// ---------------------------------------------------------------- missing assets

struct MissingAssetsCase {
    const char* name;
    const char* removed;  // below a copy of the assets; "": an empty folder; none: no folder at all
    const char* reason;   // in the line, after the folder
    // Only the name is streamed: removed may be null, and a null char pointer must not be given to
    // an ostream.
    friend void PrintTo(const MissingAssetsCase& c, std::ostream* os) { *os << c.name; }
};

class MissingAssetsTest : public GameProcessFixture, public ::testing::WithParamInterface<MissingAssetsCase> {};

TEST_P(MissingAssetsTest, OneLineNamesTheFolderAndTheOptionAndTheGameStops) {
    const std::string folder = home.Path("assets");
    const char* removed = GetParam().removed;
    // A null pointer leaves the folder uncreated, "" creates it empty, and a path gets a full copy
    // with that entry taken out. The pointer has to be tested before its first character is read.
    if (removed && *removed) {
        fs::copy(ASSETS_DIR, folder, fs::copy_options::recursive);
        // remove_all returns the number of entries deleted. A 0 means the path names nothing in
        // the assets, and the case would go on with a complete copy.
        ASSERT_GT(fs::remove_all(folder + "/" + removed), 0u);
    } else if (removed) {
        fs::create_directories(folder);
    }
    // Both modes must stop with the same line, so a missing asset is reported alike with and
    // without a window.
    for (const char* headless : {"--headless", "--windowed"}) {
        SCOPED_TRACE(headless);
        const ExternalProgram::Result run = Game({headless, "--assets-dir=" + folder});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "") << "nothing ran";
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err, "[Error] Brisola Kitchen: the game's assets are not in " + folder + " (" +
                               GetParam().reason + "); give the folder that holds them with --assets-dir=FOLDER\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, MissingAssetsTest,
    ::testing::Values(MissingAssetsCase{"NoSuchFolder", nullptr, "no such folder"},
                      MissingAssetsCase{"EmptyFolder", "", "no Scenes/VelmoraLogo there"},
                      MissingAssetsCase{"NoFirstScene", "Scenes/VelmoraLogo.json", "no Scenes/VelmoraLogo there"},
                      MissingAssetsCase{"NoTranslations", "Localization", "no Localization/Terms there"},
                      MissingAssetsCase{"NoSprites", "Sprites/Catalogue.json", "no Sprites/Catalogue there"},
                      MissingAssetsCase{"NoSounds", "Sound", "no Sound/Food_Game there"}),
    CaseName());

}  // namespace
