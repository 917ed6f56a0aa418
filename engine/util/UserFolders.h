#pragma once
// The player's folders of the game, after the XDG rules: saved progress and downloaded files
// in the data folder ($XDG_DATA_HOME, else ~/.local/share), logs, analytics files and crash
// reports in the state folder ($XDG_STATE_HOME, else ~/.local/state), the settings file in the
// configuration folder ($XDG_CONFIG_HOME, else ~/.config); each ends in "/BrisolaKitchen".
// Read from the environment on every call; nothing is created. The game's --data-dir replaces
// the data folder.
#include <string>

namespace engine {

class UserFolders {
public:
    static std::string DataFolder();
    static std::string StateFolder();
    static std::string ConfigFolder();
    // The data folder from now on; empty: the XDG folder again.
    static void SetDataFolder(const std::string& folder);
};

}  // namespace engine
