/*
 * Loads two tables into one process-wide package on first use and answers text and language
 * queries from it. Initialize reads the terms, whose header names the languages, and ReadLanguages
 * adds their details; a language's position in the list is also the position of its text in each
 * term. Lookups turn the current language's name into that position and fix right-to-left text on
 * the way out. SetCurrentLanguage raises OnLocalizeEvent after the change, so handlers that ask
 * for texts get the new language. The package has no lock, so calls must not overlap between
 * threads.
 */
#include "engine/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/localization/CsvTable.h"
#include "engine/localization/RTLFixer.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace engine {

Event<> LocalizationManager::OnLocalizeEvent;

namespace {

constexpr const char* kTermsPath = "Localization/Terms";
constexpr const char* kLanguagesPath = "Localization/Languages";

struct Package {
    bool loaded = false;
    std::vector<LanguageData> languages;
    std::map<std::string, std::vector<std::string>> terms;  // by language index
    // The keys in file order, which the map loses by sorting them; a term listed twice appears
    // once.
    std::vector<std::string> termOrder;
    // Empty until SetCurrentLanguage gives a name, which the tables may lack.
    std::string current;
    // Languages already warned about, so that a missing one is logged once and not at each lookup.
    std::set<std::string> reported;
};

Package& State() {
    static Package package;
    return package;
}

std::string BaseName(const std::string& language) {
    // "English (Canada)" is cut at index 7 to "English"; without " (" find gives npos and the
    // whole name is kept.
    std::string base = language.substr(0, language.find(" ("));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    return base;
}

// Letter case is ignored; an empty or unknown word, such as a missing cell, gives the fallback.
bool ReadFlag(const std::string& text, bool fallback) {
    std::string lower;
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "1" || lower == "yes") return true;
    if (lower == "false" || lower == "0" || lower == "no") return false;
    return fallback;
}

void ReadLanguages(Package& package, const std::vector<std::string>& names) {
    std::map<std::string, LanguageData> details;
    if (const TextAsset* asset = Resources::Load<TextAsset>(kLanguagesPath)) {
        const CsvTable table = CsvTable::Parse(asset->text);
        const int name = table.Column("Language"), code = table.Column("Code"), rtl = table.Column("RightToLeft"),
                  enabled = table.Column("Enabled");
        auto cell = [](const std::vector<std::string>& row, int column) {
            return column >= 0 && size_t(column) < row.size() ? row[size_t(column)] : std::string();
        };
        // Without that column each row's name reads as empty and is skipped, so the languages
        // below get default details.
        if (name < 0) Log::Error("LocalizationManager: " + std::string(kLanguagesPath) + " has no Language column");
        for (const auto& row : table.Rows()) {
            LanguageData data;
            data.Name = cell(row, name);
            if (data.Name.empty()) continue;
            data.Code = cell(row, code);
            data.RightToLeft = ReadFlag(cell(row, rtl), false);
            data.Enabled = ReadFlag(cell(row, enabled), true);
            details[data.Name] = data;
        }
    }
    // One entry per name in the given order, even without details, because the index must match
    // the texts of each term. A language found just in the details table is left out.
    for (const std::string& languageName : names) {
        auto it = details.find(languageName);
        LanguageData data;
        if (it != details.end()) data = it->second;
        data.Name = languageName;
        package.languages.push_back(data);
    }
}

// Exact names go first, so "English (Canada)" finds its own column where there is one. Otherwise
// the first language with the same base name wins, which can be another region's.
int IndexOf(const Package& package, const std::string& language) {
    for (size_t i = 0; i < package.languages.size(); ++i)
        if (package.languages[i].Name == language) return int(i);
    for (size_t i = 0; i < package.languages.size(); ++i)
        if (BaseName(package.languages[i].Name) == BaseName(language)) return int(i);
    return -1;
}

int CurrentIndex(Package& package) {
    const int index = IndexOf(package, LocalizationManager::CurrentLanguage());
    if (index >= 0) return index;
    // The insert succeeds just the first time for a name, which limits the warning to one until
    // Reset.
    if (!package.current.empty() && package.reported.insert(package.current).second)
        Log::Warning("LocalizationManager: there are no texts in " + package.current +
                     "; the first language's are shown");
    return package.languages.empty() ? -1 : 0;
}

}  // namespace

bool LocalizationManager::Initialize() {
    Package& package = State();
    // The flag goes up before reading, so a failed load is neither tried nor logged again until
    // Reset; later calls return false because the language list stayed empty.
    if (package.loaded) return !package.languages.empty();
    package.loaded = true;
    const TextAsset* asset = Resources::Load<TextAsset>(kTermsPath);
    if (!asset) {
        Log::Error("LocalizationManager: the terms " + std::string(kTermsPath) + " are missing; texts stay empty");
        return false;
    }
    const CsvTable table = CsvTable::Parse(asset->text);
    const int key = table.Column("Key");
    if (key < 0) {
        Log::Error("LocalizationManager: the terms have no Key column; texts stay empty");
        return false;
    }
    std::vector<std::string> names;
    std::vector<int> columns;
    for (size_t i = 0; i < table.Header().size(); ++i) {
        // The Key column may stand anywhere and unnamed columns are skipped, so the column numbers
        // are kept: a header of English, Key, a blank and Turkish gives columns 0 and 3 for
        // languages 0 and 1.
        if (int(i) == key || table.Header()[i].empty()) continue;
        names.push_back(table.Header()[i]);
        columns.push_back(int(i));
    }
    ReadLanguages(package, names);
    for (const auto& row : table.Rows()) {
        if (size_t(key) >= row.size() || row[size_t(key)].empty()) continue;
        const std::string& term = row[size_t(key)];
        std::vector<std::string> texts;
        // A short row is filled up with empty texts, so each term holds one entry per language.
        for (int column : columns) texts.push_back(size_t(column) < row.size() ? row[size_t(column)] : std::string());
        if (!package.terms.count(term)) package.termOrder.push_back(term);
        else Log::Warning("LocalizationManager: the term " + term + " is listed twice; the last is kept");
        package.terms[term] = std::move(texts);
    }
    return !package.languages.empty();
}

// Handlers of OnLocalizeEvent stay subscribed, and the event is not raised.
void LocalizationManager::Reset() { State() = Package{}; }

std::string LocalizationManager::CurrentLanguage() {
    Package& package = State();
    if (!package.current.empty()) return package.current;
    Initialize();
    // This default is worked out at each call and not stored in current; if all languages are
    // disabled, the first one serves.
    for (const LanguageData& language : package.languages)
        if (language.Enabled) return language.Name;
    return package.languages.empty() ? std::string() : package.languages.front().Name;
}

std::string LocalizationManager::CurrentLanguageCode() {
    Initialize();
    const int index = IndexOf(State(), CurrentLanguage());
    return index < 0 ? std::string() : State().languages[size_t(index)].Code;
}

// The event is raised even when the name is the same as before.
void LocalizationManager::SetCurrentLanguage(const std::string& language) {
    Initialize();
    State().current = language;
    OnLocalizeEvent.Invoke();
}

bool LocalizationManager::HasLanguage(const std::string& language, bool allowDiscardingRegion, bool initialize,
                                      bool skipDisabled) {
    if (initialize) Initialize();
    for (const LanguageData& data : State().languages) {
        if (skipDisabled && !data.Enabled) continue;
        if (data.Name == language) return true;
        if (allowDiscardingRegion && BaseName(data.Name) == BaseName(language)) return true;
    }
    return false;
}

std::vector<std::string> LocalizationManager::GetAllLanguages(bool skipDisabled) {
    Initialize();
    std::vector<std::string> names;
    for (const LanguageData& data : State().languages)
        if (!skipDisabled || data.Enabled) names.push_back(data.Name);
    return names;
}

// The reference leads into the package, and Reset replaces the contents, so no element may be held
// across it.
const std::vector<LanguageData>& LocalizationManager::Languages() {
    Initialize();
    return State().languages;
}

bool LocalizationManager::IsRight2Left() {
    Initialize();
    const int index = IndexOf(State(), CurrentLanguage());
    return index >= 0 && State().languages[size_t(index)].RightToLeft;
}

std::string LocalizationManager::ApplyRTLfix(const std::string& line, int maxCharacters, bool ignoreNumbers) {
    return RTLFixer::Fix(line, maxCharacters, ignoreNumbers);
}

bool LocalizationManager::TryGetTranslation(const std::string& term, std::string& out, bool fixForRTL,
                                            int maxLineLengthForRTL, bool ignoreRTLnumbers) {
    if (!Initialize()) return false;
    Package& package = State();
    auto it = package.terms.find(term);
    if (it == package.terms.end()) return false;
    const int index = CurrentIndex(package);
    // An empty cell counts as no translation; no other language is tried for it.
    if (index < 0 || size_t(index) >= it->second.size() || it->second[size_t(index)].empty()) return false;
    out = it->second[size_t(index)];
    if (fixForRTL && IsRight2Left()) out = ApplyRTLfix(out, maxLineLengthForRTL, ignoreRTLnumbers);
    return true;
}

std::string LocalizationManager::GetTranslation(const std::string& term, bool fixForRTL, int maxLineLengthForRTL,
                                                bool ignoreRTLnumbers) {
    std::string text;
    TryGetTranslation(term, text, fixForRTL, maxLineLengthForRTL, ignoreRTLnumbers);
    return text;
}

std::vector<std::string> LocalizationManager::GetTermsList() {
    Initialize();
    return State().termOrder;
}

}  // namespace engine
