/*
 * Works out where the game's files belong. By default a folder is the value of an environment
 * variable, or else a path below the home folder, with kGameFolder appended. A data folder set
 * through SetDataFolder takes precedence and is returned as it stands, without kGameFolder.
 */
#include "engine/util/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kGameFolder = "/BrisolaKitchen";

std::string& GivenDataFolder() {
    static std::string folder;
    return folder;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    struct passwd entry{};
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when no entry matches, so found is checked as well. The entry's
    // strings lie in buffer, so the path is copied into the result before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

// An unset or empty variable means the folder below the home folder.
std::string BaseFolder(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
    return HomeFolder() + fallbackBelowHome;
}

}  // namespace

std::string UserFolders::DataFolder() {
    if (!GivenDataFolder().empty()) return GivenDataFolder();
    return BaseFolder("XDG_DATA_HOME", "/.local/share") + kGameFolder;
}
std::string UserFolders::StateFolder() { return BaseFolder("XDG_STATE_HOME", "/.local/state") + kGameFolder; }
std::string UserFolders::ConfigFolder() { return BaseFolder("XDG_CONFIG_HOME", "/.config") + kGameFolder; }
void UserFolders::SetDataFolder(const std::string& folder) { GivenDataFolder() = folder; }

}  // namespace engine
