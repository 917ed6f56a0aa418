/*
 * Keeps the one device description of the process and holds the logic that does not depend on
 * which one is installed. The environment's description is built on first use, and Set replaces it
 * or puts a new one back when given null. A reference from Current should be used at once, since
 * Set releases the old object.
 */
#include "engine/host/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/host/EnvironmentDeviceInfo.h"

namespace engine {

namespace {

std::shared_ptr<DeviceInfo>& Installed() {
    static std::shared_ptr<DeviceInfo> device = std::make_shared<EnvironmentDeviceInfo>();
    return device;
}

// ISO 639 codes of the languages a system reports by name.
const std::map<std::string, std::string>& LanguageNames() {
    // Several codes share one name, such as nb, nn and no for Norwegian, so a name cannot be
    // turned back into its code.
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"bs", "SerboCroatian"}, {"ca", "Catalan"}, {"cs", "Czech"},      {"da", "Danish"},
        {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
        {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
        {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "SerboCroatian"},
        {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
        {"iw", "Hebrew"},     {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"},
        {"lv", "Latvian"},    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
        {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
        {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "SerboCroatian"},
        {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    return names;
}

}  // namespace

DeviceInfo& DeviceInfo::Current() { return *Installed(); }

// Goes through the virtual OperatingSystem, so a replaced device decides the answer by its own
// text. Only the start is compared, and case counts: "Darwin 22.1" matches, "darwin" does not.
bool DeviceInfo::IsAuthoringDesktop() const {
    const std::string system = OperatingSystem();
    return system.rfind("Windows", 0) == 0 || system.rfind("Darwin", 0) == 0 || system.rfind("Mac OS", 0) == 0;
}

void DeviceInfo::Set(std::shared_ptr<DeviceInfo> device) {
    Installed() = device ? std::move(device) : std::make_shared<EnvironmentDeviceInfo>();
}

// Compares the whole leading run of letters, not its first two: "PT-br" gives "pt" and so
// Portuguese, while "fil_PH" gives "fil", which is not in the table and must not pass for "fi".
std::string DeviceInfo::LanguageOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;  // stops at '_', '-', '.', '@'
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    auto it = LanguageNames().find(code);
    return it == LanguageNames().end() ? "Unknown" : it->second;
}

}  // namespace engine
