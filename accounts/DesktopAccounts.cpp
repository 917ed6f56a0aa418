/*
 * Chooses and installs one of two cloud backends from the settings, then the two profile platforms
 * that go with it. Install first clears what an earlier call set, so a failed install leaves no
 * backend or platform from before. The embedded route hands one AccountsFile to the backend and to
 * both platforms; the networked route gives the platforms a file of their own. Both create the
 * data folder before they make an AccountsFile.
 */
#include "accounts/DesktopAccounts.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "accounts/CloudBackends.h"
#include "accounts/DesktopProfiles.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/UserFolders.h"
#include "services/DesktopServices.h"

using engine::Log;

namespace {

// An unreadable file and a file that does not parse both log an error and give an empty optional,
// which makes the embedded install return false.
std::optional<DatabaseRules> ReadRules(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("DesktopAccounts: the database rules file cannot be read: " + path);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto rules = DatabaseRules::Parse(text.str(), &error);
    if (!rules) Log::Error("DesktopAccounts: the database rules file is not valid: " + error);
    return rules;
}

}  // namespace

DesktopAccounts::Options DesktopAccounts::PlayerOptions() {
    return {engine::UserFolders::DataFolder(), engine::Resources::AssetsRoot() + "/Cloud/database.rules.json",
            engine::SettingsFile(engine::SettingsFile::DefaultPath())};
}

bool DesktopAccounts::Install(const Options& options) {
    Shutdown();
    // The timeout read below serves the accounts file in both modes and the identity endpoints in
    // the networked one.
    const engine::SettingsFile& settings = options.settings;
    const std::string backend = settings.ReadText("cloud", "backend", "embedded");
    const long timeoutMs = DesktopServices::TimeoutSetting(settings, "cloud", 15.0);

    if (backend == "embedded") {
        auto rules = ReadRules(options.rulesPath);
        if (!rules) return false;
        std::error_code ec;
        // The error_code form does not throw when the folder cannot be made; a folder that already
        // exists is no error.
        std::filesystem::create_directories(options.dataFolder, ec);
        // storePath moves only the store. The session stays in the data folder, so players who
        // share one store each keep their own sign-in.
        const std::string store = settings.ReadText("cloud", "storePath", StorePath(options.dataFolder));
        auto file = std::make_shared<AccountsFile>(store, static_cast<int>(timeoutMs));
        ICloudBackend::Set(std::make_shared<EmbeddedCloudBackend>(file, std::move(*rules), SessionPath(options.dataFolder)));
        InstallProfiles(file);
        return true;
    }
    if (backend != "networked") {
        Log::Error("DesktopAccounts: cloud.backend is \"embedded\" or \"networked\", not \"" + backend + "\"");
        return false;
    }
    const std::string database = DesktopServices::AddressSetting(settings, "cloud", "databaseUrl");
    RestFirebaseAuth::Endpoints endpoints;
    endpoints.identityUrl = settings.ReadText("cloud", "identityUrl", "https://identitytoolkit.googleapis.com");
    endpoints.tokenUrl = settings.ReadText("cloud", "tokenUrl", "https://securetoken.googleapis.com");
    endpoints.apiKey = settings.ReadText("cloud", "apiKey", "");
    endpoints.timeoutMs = timeoutMs;
    // All four settings are checked before anything is set, so a refusal here leaves the state
    // that Shutdown made.
    if (database.empty() || endpoints.apiKey.empty() || !HttpClient::IsAllowedUrl(endpoints.identityUrl) ||
        !HttpClient::IsAllowedUrl(endpoints.tokenUrl)) {
        Log::Error("DesktopAccounts: the networked cloud needs cloud.databaseUrl, cloud.apiKey and http(s) "
                   "cloud.identityUrl and cloud.tokenUrl; nobody can sign in");
        return false;
    }
    ICloudBackend::Set(std::make_shared<NetworkedCloudBackend>(std::make_shared<HttpClient>(), database, endpoints));
    std::error_code ec;
    std::filesystem::create_directories(options.dataFolder, ec);
    InstallProfiles(std::make_shared<AccountsFile>(ProfilesPath(options.dataFolder), static_cast<int>(timeoutMs)));
    return true;
}

void DesktopAccounts::InstallProfiles(std::shared_ptr<AccountsFile> file) {
    IGameServicesPlatform::Set(std::make_shared<DesktopGameServices>(file));
    ISocialNetworkPlatform::Set(std::make_shared<DesktopSocialNetwork>(file));
}

void DesktopAccounts::Shutdown() {
    // The platforms go first because in embedded mode they share the AccountsFile with the
    // backend, which is released last.
    IGameServicesPlatform::Set(nullptr);
    ISocialNetworkPlatform::Set(nullptr);
    ICloudBackend::Set(nullptr);
}
