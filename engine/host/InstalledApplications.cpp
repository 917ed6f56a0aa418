/*
 * Answers whether an application is installed by looking for its desktop entry in each
 * applications folder, the user's own first. The folders are worked out again for every question,
 * so changes in the environment take effect at once. Current and Set share one installed object,
 * built on first use.
 */
#include "engine/host/InstalledApplications.h"

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

std::vector<std::string> ApplicationFolders() {
    std::vector<std::string> folders;
    const char* dataHome = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    // An empty variable counts as unset here and below. With neither one usable, only the shared
    // folders are searched.
    if (dataHome && *dataHome) folders.push_back(std::string(dataHome) + "/applications");
    else if (home && *home) folders.push_back(std::string(home) + "/.local/share/applications");
    const char* dataDirs = getenv("XDG_DATA_DIRS");
    std::stringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    // Skips the empty parts of a list such as "/a::/b", which would otherwise add "/applications"
    // at the root.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty()) folders.push_back(dir + "/applications");
    return folders;
}

class DesktopEntries : public InstalledApplications {
public:
    bool IsInstalled(const std::string& applicationId) const override {
        // The id becomes part of a file path, so it is checked first; a '/' in it would lead out
        // of the folder.
        if (!IsValidId(applicationId)) return false;
        // With an error code, a missing or unreadable folder counts as no match instead of
        // throwing.
        std::error_code ec;
        for (const std::string& folder : ApplicationFolders())
            if (std::filesystem::is_regular_file(folder + "/" + applicationId + ".desktop", ec)) return true;
        return false;
    }
};

std::shared_ptr<InstalledApplications>& Installed() {
    static std::shared_ptr<InstalledApplications> applications = std::make_shared<DesktopEntries>();
    return applications;
}

}  // namespace

bool InstalledApplications::IsValidId(const std::string& applicationId) {
    if (applicationId.empty() || applicationId.size() > 255) return false;
    // True while the current part has no character yet. In "a..b" the second dot finds it still
    // true and the id is refused; in "a." it is true at the end, which the final return refuses.
    bool partEmpty = true;
    for (char c : applicationId) {
        if (c == '.') {
            if (partEmpty) return false;
            partEmpty = true;
            continue;
        }
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
        partEmpty = false;
    }
    return !partEmpty;
}

const InstalledApplications& InstalledApplications::Current() { return *Installed(); }

void InstalledApplications::Set(std::shared_ptr<InstalledApplications> applications) {
    Installed() = applications ? std::move(applications) : std::make_shared<DesktopEntries>();
}

}  // namespace engine
