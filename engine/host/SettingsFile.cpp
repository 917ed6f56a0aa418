/*
 * Loads a JSON file of named sections once, at construction, and answers typed reads from memory.
 * A file that fails any check is logged and dropped whole, so later reads give their fallbacks.
 * ReadText and ReadNumber both look a value up through Find and report a wrong type through
 * Complain.
 */
#include "engine/host/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/util/Log.h"
#include "engine/util/UserFolders.h"

namespace engine {

SettingsFile::SettingsFile(const std::string& path) : path(path) {
    std::error_code ec;
    // A missing file is normal, as on a first run, and is not logged.
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Log::Error("SettingsFile: " + path + " cannot be read; the defaults are used");
        return;
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("SettingsFile: " + path + " is not a JSON object; the defaults are used");
        return;
    }
    // Each top-level value must be a section. One stray entry such as "volume": 3 rejects the
    // whole file, which is why settings is assigned only after this loop.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_object()) {
            Log::Error("SettingsFile: " + path + ": \"" + it.key() + "\" is not an object; the defaults are used");
            return;
        }
    }
    settings = std::move(parsed);
}

std::string SettingsFile::DefaultPath() { return UserFolders::ConfigFolder() + "/settings.json"; }

// Null stands for both an absent value and a JSON null, so neither is logged. The pointer leads
// into settings and must not outlive it.
const SettingsFile::Json* SettingsFile::Find(const std::string& section, const std::string& key) const {
    auto group = settings.find(section);
    if (group == settings.end()) return nullptr;
    auto value = group->find(key);
    return value == group->end() || value->is_null() ? nullptr : &*value;
}

void SettingsFile::Complain(const std::string& section, const std::string& key, const char* expected) const {
    Log::Error("SettingsFile: " + path + ": " + section + "." + key + " is not " + expected + "; its default is used");
}

// The type is checked before get, which would throw on a mismatch; a stored 5 is logged and gives
// the fallback, not "5".
std::string SettingsFile::ReadText(const std::string& section, const std::string& key,
                                   const std::string& fallback) const {
    const Json* value = Find(section, key);
    if (!value) return fallback;
    if (!value->is_string()) {
        Complain(section, key, "a text");
        return fallback;
    }
    return value->get<std::string>();
}

// Whole numbers pass too, so 3 reads as 3.0, but the text "3" gives the fallback.
double SettingsFile::ReadNumber(const std::string& section, const std::string& key, double fallback) const {
    const Json* value = Find(section, key);
    if (!value) return fallback;
    if (!value->is_number()) {
        Complain(section, key, "a number");
        return fallback;
    }
    return value->get<double>();
}

}  // namespace engine
