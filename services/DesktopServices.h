#pragma once
// Installs the desktop implementations of every vendor service the game calls: analytics
// files and crash reports in the state folder, the remote configuration from the settings
// file's address or the local document, cloud files over HTTP into the data folder, the
// dependency check, and house ads of the maker's other games in place of an ad network. The
// game installs them at start; tests install them with folders and settings of their own, or
// fakes instead.
//   settings.json: {"remoteConfig": {"url": "https://...", "timeoutSeconds": 10},
//                   "cloudStorage": {"bucket": "https://.../", "timeoutSeconds": 30},
//                   "promotedGames": {"url": "https://.../games.json", "timeoutSeconds": 10}}
#include <string>

#include "engine/host/SettingsFile.h"

class DesktopServices {
public:
    struct Options {
        std::string stateFolder;   // analytics/ and crash-reports/ go below it
        std::string dataFolder;    // downloaded files
        std::string configFolder;  // the local configuration document "remote-config.json"
        engine::SettingsFile settings;
    };

    // From the player's folders and settings file.
    static Options PlayerOptions();
    static void Install(const Options& options);
    // Waits until every analytics line handed over so far is in its file.
    static void Flush();
    // Writes what is waiting, stops the threads and puts the quiet defaults back.
    static void Shutdown();

    // The section's "timeoutSeconds" in milliseconds: above 0 and at most 300 s, else (logged)
    // the fallback.
    static long TimeoutSetting(const engine::SettingsFile& settings, const char* section, double fallbackSeconds);
    // An http(s) address from the settings; empty (logged) for anything else.
    static std::string AddressSetting(const engine::SettingsFile& settings, const char* section, const char* key);

    static std::string AnalyticsFolder(const std::string& stateFolder) { return stateFolder + "/analytics"; }
    static std::string CrashReportFolder(const std::string& stateFolder) { return stateFolder + "/crash-reports"; }
};
