#pragma once
// Puts right-to-left text (Arabic, Hebrew) into the left-to-right order a plain text drawer
// shows, with Arabic letters in their joined forms: the text is first broken into lines of at
// most a given number of characters, then each line is reordered on its own (fribidi).
#include <string>

namespace engine {

class RTLFixer {
public:
    // maxCharacters 0 or less: no line breaking. ignoreNumbers keeps digit runs in their given
    // order; without it they are reversed with the letters.
    static std::string Fix(const std::string& text, int maxCharacters, bool ignoreNumbers);
    // The text broken at blanks into lines of at most maxCharacters code points (longer words
    // are cut), in reading order.
    static std::u32string BreakLines(const std::u32string& text, int maxCharacters);

    static std::u32string ToUtf32(const std::string& text);
    static std::string ToUtf8(const std::u32string& text);
};

}  // namespace engine
