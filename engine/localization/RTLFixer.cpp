/*
 * Turns text from reading order into the visual order a left-to-right drawer needs, one line at a
 * time. Fix breaks the text by length and passes each line to VisualLine. WrapVisual takes text
 * already in visual order, turns a line that is too wide back, breaks it and reorders the pieces.
 * Both work on UTF-32, so cuts fall between code points and not inside a UTF-8 sequence. No state
 * is kept between calls.
 */
#include "engine/localization/RTLFixer.h"

#include <fribidi.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

bool IsDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

std::u32string VisualLine(const std::u32string& line, bool ignoreNumbers) {
    if (line.empty()) return line;
    std::vector<FriBidiChar> logical(line.begin(), line.end());
    std::vector<FriBidiChar> visual(logical.size() + 1, 0);
    // The base direction is right to left even for a line that starts with Latin letters, so the
    // order of its runs does not depend on its first word.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // Zero means failure; the line then goes out in the order it came in.
    if (!fribidi_log2vis(logical.data(), FriBidiStrIndex(logical.size()), &base, visual.data(), nullptr, nullptr,
                         nullptr))
        return line;
    std::u32string out(visual.begin(), visual.begin() + std::ptrdiff_t(logical.size()));
    // Shaping may join letters into one form and leave the rest as zero-width fillers.
    out.erase(std::remove(out.begin(), out.end(), char32_t(0xFEFF)), out.end());
    // Fribidi leaves digits in reading order, so "123" is still "123" here; reversing each run
    // gives "321".
    if (!ignoreNumbers) {
        for (size_t i = 0; i < out.size();) {
            if (!IsDigit(out[i])) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < out.size() && IsDigit(out[j])) ++j;
            std::reverse(out.begin() + std::ptrdiff_t(i), out.begin() + std::ptrdiff_t(j));
            i = j;
        }
    }
    return out;
}

}  // namespace

std::u32string RTLFixer::ToUtf32(const std::string& text) {
    // Code points never outnumber the UTF-8 bytes, so the byte count is room enough.
    std::vector<FriBidiChar> buffer(text.size() + 1, 0);
    const FriBidiStrIndex length =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.c_str(), FriBidiStrIndex(text.size()), buffer.data());
    return std::u32string(buffer.begin(), buffer.begin() + std::max<FriBidiStrIndex>(0, length));
}

std::string RTLFixer::ToUtf8(const std::u32string& text) {
    std::vector<FriBidiChar> in(text.begin(), text.end());
    // UTF-8 takes at most four bytes per code point.
    std::vector<char> buffer(text.size() * 4 + 1, 0);
    const FriBidiStrIndex length =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, in.data(), FriBidiStrIndex(in.size()), buffer.data());
    return std::string(buffer.data(), size_t(std::max<FriBidiStrIndex>(0, length)));
}

std::u32string RTLFixer::BreakLines(const std::u32string& text, int maxCharacters) {
    if (maxCharacters <= 0) return text;
    const size_t limit = size_t(maxCharacters);
    return BreakLines(text, [limit](const std::u32string& line) { return line.size() <= limit; });
}

// Fills each line greedily. With a limit of 5, "ab cd ef" first gives "ab cd", exactly 5; adding "
// ef" would make 8, so "ef" starts the next line. Runs of blanks shrink to one, and line breaks
// already in the text are kept.
std::u32string RTLFixer::BreakLines(const std::u32string& text, const LineFits& fits) {
    std::vector<std::u32string> lines;
    size_t paragraphStart = 0;
    while (true) {
        size_t paragraphEnd = text.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) paragraphEnd = text.size();
        std::u32string line;
        bool anyWord = false;
        size_t i = paragraphStart;
        while (i < paragraphEnd) {
            if (text[i] == U' ') {
                ++i;
                continue;
            }
            size_t wordEnd = i;
            while (wordEnd < paragraphEnd && text[wordEnd] != U' ') ++wordEnd;
            std::u32string word = text.substr(i, wordEnd - i);
            i = wordEnd;
            anyWord = true;
            while (!word.empty() && !fits(word)) {  // a word longer than a line is cut, a character at least
                // The words already collected go out first, or the cut pieces would overtake them.
                if (!line.empty()) lines.push_back(std::exchange(line, {}));
                // Taking one character even when it does not fit keeps the loop from running
                // forever. A limit of 2 cuts "abcde" into "ab" and "cd"; the "e" that is left fits
                // and can share its line with the next words.
                size_t cut = 1;
                while (cut + 1 < word.size() && fits(word.substr(0, cut + 1))) ++cut;
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            if (word.empty()) continue;
            if (!line.empty() && !fits(line + U' ' + word)) lines.push_back(std::exchange(line, {}));
            if (!line.empty()) line += U' ';
            line += word;
        }
        // An empty paragraph keeps its blank line, while one whose last word was used up by
        // cutting adds none.
        if (!line.empty() || !anyWord) lines.push_back(line);
        if (paragraphEnd == text.size()) break;
        paragraphStart = paragraphEnd + 1;
    }
    std::u32string out;
    for (size_t n = 0; n < lines.size(); ++n) {
        if (n) out += U'\n';
        out += lines[n];
    }
    return out;
}

bool RTLFixer::HasRightToLeftLetters(const std::u32string& text) {
    for (char32_t c : text) {
        const FriBidiCharType type = fribidi_get_bidi_type(FriBidiChar(c));
        if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL) return true;
    }
    return false;
}

std::string RTLFixer::WrapVisual(const std::string& text, float maxWidth, const LineWidth& width) {
    const std::u32string all = ToUtf32(text);
    std::u32string out;
    size_t start = 0;
    while (true) {
        const size_t end = all.find(U'\n', start);
        const std::u32string line = all.substr(start, end == std::u32string::npos ? end : end - start);
        // Text that fits is passed through untouched, as it is in visual order already.
        if (!HasRightToLeftLetters(line) || width(ToUtf8(line)) <= maxWidth) {
            out += line;
        } else {
            // The visual order of one line reordered again gives its reading order back.
            const std::u32string reading = VisualLine(line, true);
            // Each piece is measured in its visual form, because joined letters can differ in
            // width from separate ones. VisualLine gets true throughout, so digit runs stay as
            // they came, whether or not Fix had reversed them.
            const std::u32string broken = BreakLines(reading, [&](const std::u32string& piece) {
                return width(ToUtf8(VisualLine(piece, true))) <= maxWidth;
            });
            size_t pieceStart = 0;
            while (true) {
                const size_t pieceEnd = broken.find(U'\n', pieceStart);
                out += VisualLine(broken.substr(pieceStart, pieceEnd == std::u32string::npos ? pieceEnd
                                                                                               : pieceEnd - pieceStart),
                                  true);
                if (pieceEnd == std::u32string::npos) break;
                out += U'\n';
                pieceStart = pieceEnd + 1;
            }
        }
        if (end == std::u32string::npos) break;
        out += U'\n';
        start = end + 1;
    }
    return ToUtf8(out);
}

std::string RTLFixer::Fix(const std::string& text, int maxCharacters, bool ignoreNumbers) {
    const std::u32string broken = BreakLines(ToUtf32(text), maxCharacters);
    std::u32string out;
    size_t start = 0;
    while (true) {
        size_t end = broken.find(U'\n', start);
        const std::u32string line = broken.substr(start, end == std::u32string::npos ? end : end - start);
        out += VisualLine(line, ignoreNumbers);
        if (end == std::u32string::npos) break;
        out += U'\n';
        start = end + 1;
    }
    return ToUtf8(out);
}

}  // namespace engine
