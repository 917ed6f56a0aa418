// The game's executable.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::atoi(argv[i] + 9);
    }
    (void)headless;
    std::printf("Brisola Kitchen: the window is not built yet; running the headless runtime for %d frames.\n", frames);
    engine::HeadlessPlatform platform;
    platform.Launch("VelmoraLogo");
    platform.RunFrames(frames);
    engine::Runtime::Get().SendApplicationQuit();
    std::printf("Brisola Kitchen: ran %lld frames.\n", engine::Runtime::Get().FrameCount());
    return 0;
}
