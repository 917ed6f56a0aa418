#pragma once
// The window's library (platform/sdl, with SDL and the sixty-odd shared objects it brings), opened
// on a thread of its own while the game starts, so that the loader's work on it runs beside the
// start work that needs no window. Wait() joins that thread before the window's
// first use; the library stays open for the process.
//   WindowLibrary library;            // opening starts here
//   ...                               // start work that needs no window
//   if (DesktopWindow::Entry run = library.Wait()) run(window);
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl/DesktopWindow.h"

namespace engine {
class SharedLibrary;
}

class WindowLibrary {
public:
    explicit WindowLibrary(std::string soname = engine::DesktopWindow::kLibrary);
    ~WindowLibrary();
    WindowLibrary(const WindowLibrary&) = delete;
    WindowLibrary& operator=(const WindowLibrary&) = delete;

    // The window's entry once the library is open; null when the library or its entry is missing
    // (logged as an error naming it and why, once).
    engine::DesktopWindow::Entry Wait();

private:
    std::string soname;
    std::unique_ptr<engine::SharedLibrary> library;
    std::thread opening;
    bool waited = false;
    engine::DesktopWindow::Entry entry = nullptr;
};
