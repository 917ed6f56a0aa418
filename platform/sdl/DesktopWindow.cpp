/*
 * Opens the SDL window and runs the game in it, through the platform's own loop or, when
 * offscreen, through a counted loop that a quit request can end early.
 */
#include "platform/sdl/DesktopWindow.h"

#include "engine/core/Runtime.h"
#include "platform/sdl/SdlPlatform.h"

extern "C" bool RunDesktopWindow(const engine::DesktopWindow& window) {
    engine::SdlPlatform::Options options;
    options.fullscreen = window.fullscreen;
    engine::SdlPlatform platform(options);
    platform.SetOverlay(window.overlay);
    if (!platform.Open()) return false;
    if (!platform.IsOffscreen()) {
        platform.Run(window.firstScene, window.frames.value_or(0));
        return true;
    }
    const long long frames = window.frames.value_or(window.unseenFrames);
    platform.Launch(window.firstScene);
    // Each step is a fixed sixtieth of a second, so 600 frames advance ten seconds.
    for (long long i = 0; i < frames && !engine::Runtime::Get().quitRequested(); ++i) platform.Step(1.0f / 60.0f);
    engine::Runtime::Get().SendApplicationQuit();
    return true;
}
