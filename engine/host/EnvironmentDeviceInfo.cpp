/*
 * Answers device questions from the environment variables, a system file and uname, reading them
 * afresh on each call. Language takes the locale found by MessagesLocale and leaves its
 * translation to the base class.
 */
#include "engine/host/EnvironmentDeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>

namespace engine {

namespace {

// "C.UTF-8" is refused as well as plain "C", since it names an encoding and no language.
bool NamesALanguage(const std::string& locale) {
    return !locale.empty() && locale != "C" && locale != "POSIX" && locale.rfind("C.", 0) != 0;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

// A variable that names no language does not end the search: with LC_ALL as "C" and LANG as
// "de_DE.UTF-8", the result is the latter.
std::string EnvironmentDeviceInfo::MessagesLocale() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        std::string text = value;
        if (std::string(variable) == "LANGUAGE") text = text.substr(0, text.find(':'));  // a list, best first
        if (NamesALanguage(text)) return text;
    }
    return {};
}

std::string EnvironmentDeviceInfo::Language() const {
    const std::string locale = MessagesLocale();
    return locale.empty() ? "Unknown" : LanguageOfLocale(locale);
}

std::string EnvironmentDeviceInfo::Model() const {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    // A file that is absent, unreadable or blank falls through to the machine type from uname,
    // such as "x86_64".
    if (product && std::getline(product, name) && !Trimmed(name).empty()) return Trimmed(name);
    utsname info{};
    if (uname(&info) == 0) return info.machine;
    return "Unknown";
}

std::string EnvironmentDeviceInfo::OperatingSystem() const {
    utsname info{};
    if (uname(&info) != 0) return "Unknown";
    return std::string(info.sysname) + " " + info.release;
}

}  // namespace engine
