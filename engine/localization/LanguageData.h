#pragma once
// One language of the translation tables.
#include <string>

namespace engine {

struct LanguageData {
    std::string Name;  // "English", "Turkish", "English (Canada)"
    std::string Code;  // "en", "tr", "en-CA"
    bool RightToLeft = false;
    bool Enabled = true;
};

}  // namespace engine
