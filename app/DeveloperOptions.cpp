/*
 * Takes the developer options out of argv and carries them out. Take must run before
 * CommandLine::Parse, which would refuse them as unknown; the other methods only act on the fields
 * it filled in.
 */
#include "app/DeveloperOptions.h"

#include <cstdio>
#include <cstring>
#include <iostream>

#include "devtools/Cheater.h"
#include "devtools/screens/ImGuiOverlay.h"
#include "devtools/screens/LevelDataTable.h"
#include "devtools/screens/TesterPanelWindow.h"
#include "engine/prefs/PreferenceStore.h"

DeveloperOptions DeveloperOptions::Take(int& argc, char** argv) {
    DeveloperOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--tester-panel") == 0) {
            options.testerPanel = true;
        } else if (std::strncmp(arg, "--check-levels=", 15) == 0) {
            // 15 is the length of "--check-levels=", so the map's name starts right after the
            // equals sign.
            options.checkLevels = true;
            options.checkedMap = arg + 15;
        } else if (std::strcmp(arg, "--check-levels") == 0) {
            options.checkLevels = true;
            if (i + 1 < argc) options.checkedMap = argv[++i];
        } else {
            // Kept arguments move down over the removed ones. kept never passes i, so no unread
            // argument is overwritten.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // Keeps the null pointer that ends argv in step with the smaller count.
    argv[argc] = nullptr;
    return options;
}

void DeveloperOptions::StartTesterPanel() const {
    if (testerPanel) Cheater::RunOnLoad();
}

std::shared_ptr<engine::ImmediateOverlay> DeveloperOptions::Overlay() const {
    if (!testerPanel) return nullptr;
    return TesterPanelWindow::MakeOverlay();
}

int DeveloperOptions::RunCheckLevels() const {
    const int mapID = LevelDataTable::ParseMap(checkedMap);
    // The map is checked before the store opens; 2 is the exit status for a bad command line.
    if (mapID == 0) {
        std::fprintf(stderr, "brisola_kitchen: --check-levels needs a map, Map01 to Map21 (got '%s')\n", checkedMap.c_str());
        return 2;
    }
    engine::PreferenceStore::OpenShared(":memory:");
    return LevelDataTable::Print(mapID, std::cout);
}
