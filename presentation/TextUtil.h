#pragma once
// Puts a text made at run time (a countdown, a tutorial line) on screen so that it keeps
// the language's font and reads correctly in right-to-left languages.
#include <string>

#include "engine/ui/Text.h"

class TextUtil {
public:
    static void SetText(engine::Text* textComponent, const std::string& text);
    // The text's localize component gets the term; a text without one gets the term's
    // translation in the current language.
    static void SetTerm(engine::Text* textComponent, const std::string& term);
};
