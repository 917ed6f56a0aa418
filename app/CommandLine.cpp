/*
 * Turns argv into a CommandLine value, or into an error line worded here rather than by
 * getopt_long. Parse walks the options, storing each in its field, and stops at the first help,
 * version or bad value. Refused options go through OptionText and TakesNoValue to choose the
 * message, and Fail wraps it. The scan uses getopt's global state, so Parse must not run on two
 * threads at once.
 */
#include "app/CommandLine.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Options with a short form use their letter as the code. Those with only a long form start at
// 256, above any character, so the two kinds cannot collide and OptionText can tell them apart.
enum Option {
    kHelp = 'h',
    kVersion = 'V',
    kVerbose = 'v',
    kHeadless = 256,
    kFrames,
    kFullscreen,
    kWindowed,
    kAssetsDir,
    kDataDir,
    kDeepLink
};

const option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"verbose", no_argument, nullptr, kVerbose},
    {"headless", no_argument, nullptr, kHeadless},
    {"frames", required_argument, nullptr, kFrames},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"windowed", no_argument, nullptr, kWindowed},
    {"assets-dir", required_argument, nullptr, kAssetsDir},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"deep-link", required_argument, nullptr, kDeepLink},
    {nullptr, 0, nullptr, 0},
};

// A whole number from 1 to kMaxFrames, digits only.
std::optional<int> ReadFrames(const char* text) {
    // strtoll would accept leading spaces and a sign, so the first character must be a digit.
    if (!text || *text < '0' || *text > '9') return std::nullopt;
    // strtoll sets errno only on failure; a leftover ERANGE would make a good number look out of
    // range.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // "600" passes. "12x" stops at the x, "0" is below 1 and "2147483648" is one above kMaxFrames,
    // so these three are refused.
    if (errno == ERANGE || *end != '\0' || value < 1 || value > CommandLine::kMaxFrames) return std::nullopt;
    return int(value);
}

// The option getopt_long stopped at: a short one by its letter (it may stand inside "-vx"), a long
// one as written.
std::string OptionText(char** argv) {
    const std::string text = argv[optind - 1];
    // A long option is cut at its equals sign, so "--bogus=1" is reported as "--bogus".
    // getopt_long leaves optopt at 0 for an unknown long option and at the letter for a short one.
    if (text.rfind("--", 0) == 0 || optopt <= 0 || optopt >= 256) return text.substr(0, text.find('='));
    return std::string("-") + char(optopt);
}

// "--headless=yes": getopt_long refuses a known option given a value it does not take.
bool TakesNoValue(const std::string& text) {
    // The table ends with an entry whose name is null, which stops this loop as it stops
    // getopt_long.
    for (const option* o = kOptions; o->name; ++o)
        if (o->has_arg == no_argument && text == std::string("--") + o->name) return true;
    return false;
}

// Starts from a fresh CommandLine, so options read before the error are not carried into the
// result.
CommandLine Fail(std::string error) {
    CommandLine line;
    line.outcome = CommandLine::Outcome::Error;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine line;
    optind = 0;  // a fresh scan, also when parsed before
    opterr = 0;  // the error is ours to word
    int code = 0;
    // The leading colon makes getopt_long return ':' for a missing value instead of '?', which
    // keeps "needs a value" apart from an unknown option.
    while ((code = getopt_long(argc, argv, ":hVv", kOptions, nullptr)) != -1) {
        switch (code) {
            case kHelp: line.outcome = Outcome::Help; break;
            case kVersion: line.outcome = Outcome::Version; break;
            case kVerbose: line.verbose = true; break;
            case kHeadless: line.headless = true; break;
            case kFullscreen: line.fullscreen = true; break;
            // Full screen and windowed write the same field, so the last one given wins.
            case kWindowed: line.fullscreen = false; break;
            case kAssetsDir:
                line.assetsDir = optarg;
                // "--assets-dir=" does satisfy getopt_long, with an empty value, so emptiness is
                // checked here.
                if (line.assetsDir.empty()) return Fail("--assets-dir needs a folder");
                break;
            case kDataDir:
                line.dataDir = optarg;
                if (line.dataDir.empty()) return Fail("--data-dir needs a folder");
                break;
            case kDeepLink:
                line.deepLink = optarg;
                if (line.deepLink.empty()) return Fail("--deep-link needs a link");
                break;
            case kFrames:
                line.frames = ReadFrames(optarg);
                if (!line.frames)
                    return Fail("--frames takes a whole number of frames from 1 to " + std::to_string(kMaxFrames) +
                                ", not \"" + optarg + "\"");
                break;
            case ':': return Fail(OptionText(argv) + " needs a value");
            default:
                if (TakesNoValue(OptionText(argv))) return Fail(OptionText(argv) + " takes no value");
                return Fail("unknown option " + OptionText(argv));
        }
        // Help and version end the scan at once: a bad option after --help goes unnoticed, while
        // one before it is an error.
        if (line.outcome != Outcome::Run) return line;
    }
    // getopt_long moves plain arguments behind the options, so whatever is left from optind on is
    // something the game does not take.
    if (optind < argc) return Fail("unexpected argument " + std::string(argv[optind]));
    return line;
}

// The frame limits come from the constants, so the text follows them when they change. The makers'
// options listed at the end are not in kOptions: DeveloperOptions::Take must remove them before
// Parse runs.
std::string CommandLine::Usage(const std::string& program) {
    return "Usage: " + program +
           " [OPTION]...\n"
           "Brisola Kitchen: a cooking and restaurant game set in the regional kitchens of Turkey.\n"
           "Drag the food to the plates and the plates to the customers before they lose patience.\n"
           "\n"
           "  -h, --help             show this help and exit\n"
           "  -V, --version          show the version and exit\n"
           "  -v, --verbose          write every log line to standard error, not only warnings and errors\n"
           "      --headless         run without a window (also when no display is there)\n"
           "      --frames=N         stop after N frames (1 to " +
           std::to_string(kMaxFrames) + "); headless runs " + std::to_string(kHeadlessFrames) +
           " by default\n"
           "      --fullscreen       open the window in full screen (F11 or Alt+Enter switches)\n"
           "      --windowed         open a 1280 x 720 window (the default)\n"
           "      --assets-dir=DIR   read the game's assets from DIR\n"
           "      --data-dir=DIR     keep the saved progress in DIR\n"
           "      --deep-link=LINK   open the game with a campaign's link (brisolakitchen://donercampaign)\n"
           "\n"
           "For the game's makers:\n"
           "      --tester-panel     start with the tester panel\n"
           "      --check-levels MAP print the level-data checker's table of MAP (Map01 to Map21) and exit\n"
           "\n"
           "Saved progress: $XDG_DATA_HOME/BrisolaKitchen (~/.local/share/BrisolaKitchen).\n"
           "Log files: $XDG_STATE_HOME/BrisolaKitchen (~/.local/state/BrisolaKitchen).\n"
           "Exit status: 0 when the game ran, 1 when it could not start, 2 for a bad command line.\n";
}
