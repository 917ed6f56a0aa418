// The game's executable: the desktop window when it is built and a display is there, else
// (or with --headless) the headless runtime for --frames=N frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "accounts/DesktopAccounts.h"
#include "app/DeveloperOptions.h"
#include "app/GameModules.h"
#include "app/StartingScene.h"
#include "engine/core/Runtime.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/DesktopServices.h"
#ifdef HAVE_SDL_PLATFORM
#include "platform/sdl/SdlPlatform.h"
#endif

namespace {

constexpr const char* kFirstScene = "VelmoraLogo";

int RunHeadless(const std::string& firstScene, int frames) {
    std::printf("Brisola Kitchen: running the headless runtime for %d frames.\n", frames);
    engine::HeadlessPlatform platform;
    platform.Launch(firstScene);
    platform.RunFrames(frames);
    engine::Runtime::Get().SendApplicationQuit();
    std::printf("Brisola Kitchen: ran %lld frames.\n", engine::Runtime::Get().FrameCount());
    return 0;
}

int RunGame(int argc, char** argv, const DeveloperOptions& developer) {
    bool headless = false;
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::atoi(argv[i] + 9);
    }
    std::string firstScene = StartingScene::Choose(kFirstScene);
#ifdef HAVE_SDL_PLATFORM
    if (!headless) {
        engine::SdlPlatform platform;
        platform.SetOverlay(developer.Overlay());
        if (platform.Open()) {
            if (!platform.IsOffscreen()) {
                platform.Run(firstScene);
                return 0;
            }
            // An unseen window has no close button: run the given frames.
            platform.Launch(firstScene);
            for (int i = 0; i < frames && !engine::Runtime::Get().quitRequested(); ++i) platform.Step(1.0f / 60.0f);
            engine::Runtime::Get().SendApplicationQuit();
            return 0;
        }
        std::printf("Brisola Kitchen: no display for a window.\n");
    }
#endif
    return RunHeadless(firstScene, frames);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterGameModules();
    // Developer options (README): taken out before the rest of the command line is read.
    const DeveloperOptions developer = DeveloperOptions::Take(argc, argv);
    if (developer.checkLevels) return developer.RunCheckLevels();
    developer.StartTesterPanel();
    DesktopServices::Install(DesktopServices::PlayerOptions());
    DesktopAccounts::Install(DesktopAccounts::PlayerOptions());
    const int exitCode = RunGame(argc, argv, developer);
    DesktopAccounts::Shutdown();
    DesktopServices::Shutdown();
    return exitCode;
}
