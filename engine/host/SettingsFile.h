#pragma once
// The player's settings file (UserFolders::ConfigFolder() + "/settings.json"): one JSON object
// of sections, each an object of named settings, for the choices a player or a tester makes
// outside the game (service addresses, time limits). The game only reads it. An absent file
// means every default; a file that cannot be read or is not such an object is logged once and
// also means every default; a setting of the wrong type is logged and reads as its default.
//   {"remoteConfig": {"url": "https://example.org/config.json", "timeoutSeconds": 10}}
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SettingsFile {
public:
    using Json = nlohmann::ordered_json;

    // Reads the file at path (none: no settings).
    explicit SettingsFile(const std::string& path);
    SettingsFile() = default;

    static std::string DefaultPath();

    // The setting, or the fallback when it (or its section) is absent or of another type.
    std::string ReadText(const std::string& section, const std::string& key, const std::string& fallback) const;
    double ReadNumber(const std::string& section, const std::string& key, double fallback) const;

    const std::string& Path() const { return path; }

private:
    const Json* Find(const std::string& section, const std::string& key) const;
    void Complain(const std::string& section, const std::string& key, const char* expected) const;

    std::string path;
    Json settings = Json::object();
};

}  // namespace engine
