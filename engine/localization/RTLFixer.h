#pragma once
// Puts right-to-left text (Arabic, Hebrew) into the left-to-right order a plain text drawer
// shows, with Arabic letters in their joined forms: the text is first broken into lines in
// reading order (by a number of characters, or by the drawn width), then each line is
// reordered on its own (fribidi). Reordering a whole text and breaking it afterwards would put
// its lines in reverse order.
#include <functional>
#include <string>

namespace engine {

class RTLFixer {
public:
    using LineFits = std::function<bool(const std::u32string& line)>;
    using LineWidth = std::function<float(const std::string& visualLine)>;

    // maxCharacters 0 or less: no line breaking. ignoreNumbers keeps digit runs in their given
    // order; without it they are reversed with the letters.
    static std::string Fix(const std::string& text, int maxCharacters, bool ignoreNumbers);
    // The text broken at blanks into lines of at most maxCharacters code points (longer words
    // are cut), in reading order.
    static std::u32string BreakLines(const std::u32string& text, int maxCharacters);
    // The same, for lines that fit as the test says.
    static std::u32string BreakLines(const std::u32string& text, const LineFits& fits);

    // For the drawer: a text in the visual order Fix gives, broken into lines no wider than
    // maxWidth as width measures them. A line with right-to-left letters that is too wide goes
    // back to its reading order, is broken there and each piece is reordered on its own, so the
    // start of the text stays on the first line. Other lines are left as they are.
    static std::string WrapVisual(const std::string& text, float maxWidth, const LineWidth& width);
    static bool HasRightToLeftLetters(const std::u32string& text);

    static std::u32string ToUtf32(const std::string& text);
    static std::string ToUtf8(const std::u32string& text);
};

}  // namespace engine
