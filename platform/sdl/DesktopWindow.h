#pragma once
// The game in a desktop window, behind one plain entry of this library, so that the game can open
// the library (SDL and the libraries it brings) on a thread of its own while it starts, and look
// the entry up by name:
//   DesktopWindow::Entry run = ...dlsym(library, DesktopWindow::kEntryName);
//   if (!run(window)) ...;   // no display: run headless
#include <memory>
#include <optional>
#include <string>

namespace engine {

class ImmediateOverlay;

struct DesktopWindow {
    static constexpr const char* kLibrary = "libplatform_sdl.so";
    static constexpr const char* kEntryName = "RunDesktopWindow";

    std::string firstScene;
    bool fullscreen = false;
    // A window a player sees runs until it is closed unless frames is given; an unseen one (no
    // close button) runs frames, else unseenFrames.
    std::optional<long long> frames;
    long long unseenFrames = 0;
    std::shared_ptr<ImmediateOverlay> overlay;

    // Runs the game in the window and sends the application quit; false when no window opens.
    using Entry = bool (*)(const DesktopWindow& window);
};

}  // namespace engine

extern "C" bool RunDesktopWindow(const engine::DesktopWindow& window);
