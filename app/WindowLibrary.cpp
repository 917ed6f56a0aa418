/*
 * Opens the window's library on its own thread and hands out its entry once that thread is joined.
 */
#include "app/WindowLibrary.h"

#include <utility>

#include "engine/util/Log.h"
#include "engine/util/SharedLibrary.h"

// The thread uses soname and library, so both must stay declared before opening.
WindowLibrary::WindowLibrary(std::string soname)
    : soname(std::move(soname)),
      opening([this] { library = std::make_unique<engine::SharedLibrary>(this->soname.c_str(),
                                                                               engine::SharedLibrary::Binding::Lazy); }) {}

WindowLibrary::~WindowLibrary() {
    // Destroying a thread still joinable would end the process.
    if (opening.joinable()) opening.join();
}

engine::DesktopWindow::Entry WindowLibrary::Wait() {
    // A thread can be joined only once, so later calls return the stored result, null included.
    if (waited) return entry;
    waited = true;
    opening.join();
    if (library->IsOpen()) library->Find(entry, engine::DesktopWindow::kEntryName);
    if (!entry)
        engine::Log::Error("The window's library " + soname + " does not open (" + library->Error() +
                           "): the game runs without a window");
    return entry;
}
