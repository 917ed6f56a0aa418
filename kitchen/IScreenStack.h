#pragma once
// What a running level asks of its scene's screen stack: show a screen by name, and show one once
// the change still running has ended, with a completion. MenuSystem (menus) implements it; the
// level controller finds it beside itself.
#include <functional>
#include <string>

class IScreenStack {
public:
    virtual ~IScreenStack() = default;

    // Ignored while another change runs; a missing screen is logged and nothing changes.
    virtual void ShowScreen(const std::string& screenName, float fade) = 0;
    // Never dropped: waits for a running change to end, then shows the screen and runs the
    // completion once it is up. False (after a log line) when there is no such screen.
    virtual bool ShowScreenAfterChange(const std::string& screenName, float fade,
                                       std::function<void()> completion) = 0;
};
