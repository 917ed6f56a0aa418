#pragma once
// The translation package: terms with a translation per language, read from
// "Localization/Terms" (columns Key and one per language name) and the languages' details
// from "Localization/Languages" (columns Language, Code, RightToLeft, Enabled); the current
// language, right-to-left languages and their line fix.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/localization/LanguageData.h"

namespace engine {

class LocalizationManager {
public:
    // The empty term: a localize component with it leaves its text alone.
    static constexpr const char* NoTerm = "<none>";

    // Reads the tables when needed; false when there are none.
    static bool Initialize();
    // Forgets tables and the current language (tests, and after the assets change).
    static void Reset();

    // The current language's name; the first enabled language until one is set.
    static std::string CurrentLanguage();
    static std::string CurrentLanguageCode();
    // Any name is taken; a name the tables lack shows the first language's texts.
    static void SetCurrentLanguage(const std::string& language);

    // allowDiscardingRegion: "English (Canada)" and "English" match each other.
    static bool HasLanguage(const std::string& language, bool allowDiscardingRegion = true, bool initialize = true,
                            bool skipDisabled = true);
    static std::vector<std::string> GetAllLanguages(bool skipDisabled = true);
    static const std::vector<LanguageData>& Languages();

    static bool IsRight2Left();
    static std::string ApplyRTLfix(const std::string& line, int maxCharacters, bool ignoreNumbers);

    // The term's text in the current language; false (and out unchanged) when it has none.
    static bool TryGetTranslation(const std::string& term, std::string& out, bool fixForRTL = true,
                                  int maxLineLengthForRTL = 0, bool ignoreRTLnumbers = true);
    // Empty when the term has no text.
    static std::string GetTranslation(const std::string& term, bool fixForRTL = true, int maxLineLengthForRTL = 0,
                                      bool ignoreRTLnumbers = true);
    static std::vector<std::string> GetTermsList();

    // Raised after the current language changed: localize components refresh.
    static Event<> OnLocalizeEvent;
};

}  // namespace engine
