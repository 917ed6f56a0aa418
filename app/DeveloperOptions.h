#pragma once
// The developer options of the command line, taken out of it before the game reads the rest:
//   --tester-panel            the tester panel over the game (it never starts otherwise)
//   --check-levels MapNN      prints the level-data checker's table of a map and exits
#include <memory>
#include <string>

namespace engine {
class ImmediateOverlay;
}

class DeveloperOptions {
public:
    bool testerPanel = false;
    bool checkLevels = false;
    std::string checkedMap;

    // Removes the options it knows from argv (argc shrinks accordingly).
    static DeveloperOptions Take(int& argc, char** argv);

    // With --tester-panel: the panel is made once the first scene has loaded.
    void StartTesterPanel() const;
    // With --tester-panel: the panel's drawing over the window; else none.
    std::shared_ptr<engine::ImmediateOverlay> Overlay() const;

    // The checker's table on standard output over a preference store of its own, so that the
    // player's progress is never touched; the process's exit status.
    int RunCheckLevels() const;
};
