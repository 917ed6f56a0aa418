// GCC 12 releases the captures of a lambda written inside a co_await expression twice (a
// shared handle captured there is freed while still held). The sources keep such lambdas out
// of co_await expressions: made before, then handed over by name.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"

namespace {

// The text with comments and the insides of string and character literals blanked out.
std::string CodeOnly(const std::string& text) {
    // The copy keeps the length of the text, so a position found in it is valid in the source too.
    // Newlines in comments are kept because the caller counts them to report a line.
    std::string code = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (size_t i = 0; i < code.size(); ++i) {
        // Characters are read from text and blanks go only into code, so what has been blanked
        // never affects the scan. Past the end, next is '\0', which matches no mark.
        const char c = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && next == '/') state = Line;
                else if (c == '/' && next == '*') state = Block;
                else if (c == '"') state = String;
                else if (c == '\'') state = Char;
                else continue;
                // Quotes stay in place and only comment marks are blanked. The second mark of a
                // comment is blanked on the next pass, in its new state.
                if (state == Line || state == Block) code[i] = ' ';
                break;
            case Line:
                if (c == '\n') state = Code;
                else code[i] = ' ';
                break;
            case Block:
                if (c == '*' && next == '/') {
                    code[i] = code[i + 1] = ' ';
                    ++i;
                    state = Code;
                } else if (c != '\n') {
                    code[i] = ' ';
                }
                break;
            case String:
            case Char:
                if (c == '\\') {
                    code[i] = ' ';
                    // An escape covers two characters, so the quote in \" does not end the
                    // literal. The check keeps a backslash at the very end of the text from
                    // writing past it.
                    if (i + 1 < code.size()) code[++i] = ' ';
                } else if (c == (state == String ? '"' : '\'')) {
                    state = Code;
                } else {
                    code[i] = ' ';
                }
                break;
        }
    }
    return code;
}

// The co_await statement starting at from: up to its ';' outside brackets.
std::string Statement(const std::string& text, size_t from) {
    // A ';' in a lambda body lies at depth 1 or more and does not end the statement. When the
    // co_await itself stands inside brackets, as in f(co_await x);, the closing one takes depth to
    // -1, so the test is for zero or less.
    int depth = 0;
    size_t i = from;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (c == ';' && depth <= 0) break;
    }
    // Without a closing ';' the statement runs to the end of the text.
    return text.substr(from, i - from);
}

// Whether the statement holds a lambda that captures by copy (anything but this and references).
bool HasCopyingLambda(const std::string& s) {
    // Two looks decide whether a '[' opens a lambda: what stands before it must not make it an
    // index, and what follows its ']' must begin parameters, a body or mutable. Only then are the
    // captures read.
    for (size_t open = s.find('['); open != std::string::npos; open = s.find('[', open + 1)) {
        size_t before = open;
        while (before > 0 && std::isspace(static_cast<unsigned char>(s[before - 1]))) --before;
        // A bracket at the very start is treated as if it followed '(', so it can still open a
        // lambda.
        const char prev = before > 0 ? s[before - 1] : '(';
        // After a name, ']' or ')' the bracket is an index: in times[index] the 's' rules it out.
        if (std::isalnum(static_cast<unsigned char>(prev)) || prev == '_' || prev == ']' || prev == ')') continue;
        const size_t close = s.find(']', open);
        // With no ']' from here on, no later '[' can be closed either, so the search ends.
        if (close == std::string::npos) break;
        size_t after = close + 1;
        while (after < s.size() && std::isspace(static_cast<unsigned char>(s[after]))) ++after;
        if (after >= s.size() || (s[after] != '(' && s[after] != '{' && s.compare(after, 7, "mutable") != 0)) continue;
        std::stringstream captures(s.substr(open + 1, close - open - 1));
        // "[a, &b]" splits into "a" and " &b", hence the trimming before the first character is
        // looked at.
        for (std::string capture; std::getline(captures, capture, ',');) {
            const size_t first = capture.find_first_not_of(" \t\n");
            if (first == std::string::npos) continue;
            capture = capture.substr(first, capture.find_last_not_of(" \t\n") - first + 1);
            // A bare "=" is neither this nor a reference, so [=] counts as a copy, and so does
            // *this.
            if (capture != "this" && capture[0] != '&') return true;
        }
    }
    return false;
}

TEST(RoutineSourceTest, NoLambdaCapturesByCopyInsideACoAwait) {
    // A case of each kind, that the scan itself is sound.
    EXPECT_TRUE(HasCopyingLambda("co_await WaitUntil([operation] { return operation->isDone; })"));
    EXPECT_TRUE(HasCopyingLambda("co_await Inner(1, [=](int v) { Use(v); })"));
    EXPECT_FALSE(HasCopyingLambda("co_await WaitUntil(loaded)"));
    EXPECT_FALSE(HasCopyingLambda("co_await Lerp(0.6f, a, b, [this](Color32 c) { SetColor(c); })"));
    EXPECT_FALSE(HasCopyingLambda("co_await WaitUntil([&done] { return done; })"));
    EXPECT_FALSE(HasCopyingLambda("co_await WaitForSeconds(times[index])"));
    // The comment and the insides of both literals turn to spaces, while the newline and the
    // quotes stay where they were.
    EXPECT_EQ(CodeOnly("a // [x] {\nb \"[y] {\" '['"), "a         \nb \"     \" ' '");

    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE_DIR)) {
        const std::filesystem::path& path = entry.path();
        const std::string relative = std::filesystem::relative(path, SOURCE_DIR).string();
        // rfind with position 0 matches only at the start, so this passes over relative paths that
        // begin with "build" or a dot.
        if (relative.rfind("build", 0) == 0 || relative.rfind(".", 0) == 0) continue;
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        std::ifstream in(path);
        std::stringstream buffer;
        buffer << in.rdbuf();
        // Blanking comes first, so that a co_await or a bracket in a comment or a string is not
        // taken for code.
        const std::string text = CodeOnly(buffer.str());
        // The search goes on one character later, not after the statement, so a co_await nested in
        // another gets its own check.
        for (size_t at = text.find("co_await"); at != std::string::npos; at = text.find("co_await", at + 1)) {
            const std::string statement = Statement(text, at);
            if (HasCopyingLambda(statement))
                found.push_back(relative + ":" + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1));
        }
    }
    std::string list;
    for (const std::string& place : found) list += place + "\n";
    EXPECT_TRUE(found.empty()) << "make these lambdas before their co_await:\n" << list;
}

}  // namespace
