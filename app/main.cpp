// The game's executable: the desktop window when it is built and a display is there, else
// (or with --headless) the headless runtime for --frames=N frames. `--help` lists the options.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "accounts/DesktopAccounts.h"
#include "app/AssetFolder.h"
#include "app/CommandLine.h"
#include "app/DeveloperOptions.h"
#include "app/GameModules.h"
#include "app/StartingScene.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteCatalogue.h"
#include "engine/util/GameVersion.h"
#include "engine/util/Log.h"
#include "engine/util/LogFile.h"
#include "engine/util/UserFolders.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rewards/screens/CampaignManager.h"
#include "services/DesktopServices.h"
#ifdef HAVE_SDL_PLATFORM
#include "app/WindowLibrary.h"
#endif

namespace {

constexpr const char* kFirstScene = "VelmoraLogo";

enum ExitCode { kRan = 0, kCannotStart = 1, kBadCommandLine = 2 };

// A sanitized build tears everything down before it ends, for its leak check; the game leaves
// what only holds memory (objects, caches, threads, libraries) to the process's end.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTearDownAtExit = true;
#else
constexpr bool kTearDownAtExit = false;
#endif

std::string ProgramName(const char* argv0) {
    return argv0 && *argv0 ? std::filesystem::path(argv0).filename().string() : "brisola_kitchen";
}

void RunHeadless(const std::string& firstScene, int frames) {
    std::printf("Brisola Kitchen: running the headless runtime for %d frames.\n", frames);
    engine::HeadlessPlatform platform;
    engine::Runtime& runtime = engine::Runtime::Get();
    platform.Launch(firstScene);
    for (int i = 0; i < frames && !runtime.quitRequested(); ++i) platform.Step();
    runtime.SendApplicationQuit();
    std::printf("Brisola Kitchen: ran %lld frames.\n", runtime.FrameCount());
}

#ifdef HAVE_SDL_PLATFORM
// The start work that needs no window, done beside the window's library as it opens: the player's
// store opens (a first start writes it and waits for the disk) on a thread of its own, and the
// sprite catalogue, which the window draws from first, is read on the main thread. The store's
// thread starts first: no thread starts while a library opens. The window opens without waiting
// for the store: its first user (the first scene) waits for it, as every user of the shared store
// waits for its opening.
struct WindowStart {
    std::thread storeOpening{[] { engine::PreferenceStore::Instance(); }};
    WindowLibrary library;

    ~WindowStart() {
        if (storeOpening.joinable()) storeOpening.join();
    }
};

// False when no window opens (no display, or no window library): the caller runs headless.
bool RunWindow(WindowStart& start, const std::string& firstScene, const CommandLine& line,
               const DeveloperOptions& developer) {
    engine::Resources::Load<engine::SpriteCatalogue>(engine::SpriteCatalogue::kPath);
    const engine::DesktopWindow::Entry run = start.library.Wait();
    if (!run) return false;
    engine::DesktopWindow window;
    window.firstScene = firstScene;
    window.fullscreen = line.fullscreen.value_or(false);
    if (line.frames) window.frames = *line.frames;
    window.unseenFrames = CommandLine::kHeadlessFrames;
    window.overlay = developer.Overlay();
    return run(window);
}
#endif

int RunGame(const CommandLine& line, const DeveloperOptions& developer) {
    if (line.verbose) engine::Log::SetEchoLevel(engine::LogLevel::Info);
    if (!line.dataDir.empty())
        engine::UserFolders::SetDataFolder(std::filesystem::absolute(line.dataDir).lexically_normal().string());
    engine::LogFile logFile(engine::UserFolders::StateFolder());

    const AssetFolder::Search assets = AssetFolder::Locate(line.assetsDir, kFirstScene);
    if (assets.root.empty()) {
        engine::Log::Error(AssetFolder::NotFoundLine(assets));
        return kCannotStart;
    }
    engine::Resources::SetAssetsRoot(assets.root);
    engine::Log::Info(std::string("Brisola Kitchen ") + engine::GameVersion() + ": assets in " + assets.root +
                      ", progress in " + engine::UserFolders::DataFolder() + ", log in " + logFile.Path());

#ifdef HAVE_SDL_PLATFORM
    // As soon as the assets are known to be there: the modules, the services and the accounts
    // start beside the library's open. They start no thread of their own before the first frame
    // (their workers start with their first job), so none of them waits for the loader.
    std::optional<WindowStart> windowStart;
    if (!line.headless && !developer.checkLevels) windowStart.emplace();
#endif
    RegisterGameModules();
    if (developer.checkLevels) return developer.RunCheckLevels();
    developer.StartTesterPanel();
    DesktopServices::Install(DesktopServices::PlayerOptions());
    DesktopAccounts::Install(DesktopAccounts::PlayerOptions());
    // The desktop's road for a link that opens the game: its reward waits for the main menu.
    if (!line.deepLink.empty()) CampaignManager::FollowLink(line.deepLink);
    const std::string firstScene = StartingScene::Choose(kFirstScene);
    bool ran = false;
#ifdef HAVE_SDL_PLATFORM
    if (!line.headless) {
        ran = RunWindow(*windowStart, firstScene, line, developer);
        if (!ran) std::printf("Brisola Kitchen: no display for a window.\n");
    }
#endif
    if (!ran) RunHeadless(firstScene, line.frames.value_or(CommandLine::kHeadlessFrames));
#ifdef HAVE_SDL_PLATFORM
    windowStart.reset();  // the store's opening is over before the saves close
#endif
    DesktopAccounts::Shutdown();  // closes the accounts' file
    if (kTearDownAtExit) {
        DesktopServices::Shutdown();
    } else {
        // The analytics lines written out and every staged save committed, the store closed and
        // its lock given back, before the log closes. The HTTP client's thread is not waited for
        // (a network library it may still be opening holds nothing to save).
        DesktopServices::Flush();
        engine::PreferenceStore::CloseShared();
    }
    return kRan;
}

}  // namespace

int main(int argc, char** argv) {
    // Developer options (README): taken out before the rest of the command line is read.
    const DeveloperOptions developer = DeveloperOptions::Take(argc, argv);
    const CommandLine line = CommandLine::Parse(argc, argv);
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    switch (line.outcome) {
        case CommandLine::Outcome::Help: std::fputs(CommandLine::Usage(program).c_str(), stdout); return kRan;
        case CommandLine::Outcome::Version: std::printf("Brisola Kitchen %s\n", engine::GameVersion()); return kRan;
        case CommandLine::Outcome::Error:
            std::fprintf(stderr, "%s: %s\n%s", program.c_str(), line.error.c_str(),
                         CommandLine::Usage(program).c_str());
            return kBadCommandLine;
        case CommandLine::Outcome::Run: break;
    }
    const int code = RunGame(line, developer);
    if (kTearDownAtExit) return code;
    std::fflush(nullptr);
    _exit(code);
}
