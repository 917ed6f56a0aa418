#pragma once
// Installs the cloud of the game's accounts chosen in the settings file. "embedded" (the
// default) keeps the cloud's tree and accounts in "cloud-store.sqlite" of the data folder (or
// the file "storePath" names, which several players of one machine may share) and needs no
// network; "networked" speaks the realtime database's and the identity provider's
// REST protocols to the addresses of the settings, with the project's API key from there too
// (without a database address or a key nobody can sign in, and an error line says why). The
// rules file that the embedded cloud enforces is the one deployed with the real database. The
// desktop stand-ins of the game services and the social network keep their profiles in the
// embedded cloud's file (so the players sharing it are each other's friends), or in
// "desktop-profiles.sqlite" of the data folder beside the networked cloud.
//   settings.json: {"cloud": {"backend": "networked", "databaseUrl": "https://<project>.firebaseio.com",
//                             "apiKey": "...", "timeoutSeconds": 15}}
#include <memory>
#include <string>

#include "accounts/AccountsFile.h"

#include "engine/host/SettingsFile.h"

class DesktopAccounts {
public:
    struct Options {
        std::string dataFolder;  // the embedded cloud's file and the kept sign-in
        std::string rulesPath;   // the database's rules file
        engine::SettingsFile settings;
    };

    // From the player's data folder, the shipped rules and the settings file.
    static Options PlayerOptions();
    // False (logged) when the chosen cloud cannot be set up; nobody can sign in then.
    static bool Install(const Options& options);
    // Waits for the cloud's running requests and puts the unavailable cloud back.
    static void Shutdown();

    static std::string StorePath(const std::string& dataFolder) { return dataFolder + "/cloud-store.sqlite"; }
    static std::string SessionPath(const std::string& dataFolder) { return dataFolder + "/auth-session.json"; }
    static std::string ProfilesPath(const std::string& dataFolder) { return dataFolder + "/desktop-profiles.sqlite"; }

private:
    static void InstallProfiles(std::shared_ptr<AccountsFile> file);
};
