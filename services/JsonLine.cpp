#include "services/JsonLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The characters a JSON text must escape: quotes, backslashes and control characters.
constexpr auto kEscaped = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = true;
    table['"'] = table['\\'] = true;
    return table;
}();

// Whether any of the eight bytes needs escaping: below 0x20, '"' or '\\' (bit tricks on a word).
bool AnyEscaped(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    const uint64_t below = (word - kOnes * 0x20) & ~word & kHighs;
    return below | hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\'));
}

// The length of the leading run that needs no escaping.
size_t PlainRun(std::string_view text, size_t from) {
    size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (AnyEscaped(word)) break;
    }
    while (i < text.size() && !kEscaped[static_cast<unsigned char>(text[i])]) ++i;
    return i - from;
}

}  // namespace

// Plain runs are copied whole; only the characters that need it are escaped.
void JsonLine::AppendQuoted(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t at = 0;
    while (true) {
        const size_t plain = PlainRun(value, at);
        out.append(value.data() + at, plain);
        at += plain;
        if (at >= value.size()) break;
        const auto u = static_cast<unsigned char>(value[at++]);
        switch (u) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                const char escaped[] = {'\\', 'u', '0', '0', kHex[u >> 4], kHex[u & 15]};
                out.append(escaped, sizeof escaped);
            }
        }
    }
    out += '"';
}

// The shortest text that reads back as the same number; JSON has no NaN or infinity: null.
void JsonLine::AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error == std::errc()) out.append(buffer, end);
    else out += "null";
}

void JsonLine::Key(std::string_view key) {
    if (!first) *text += ',';
    first = false;
    if (key.empty()) return;
    AppendQuoted(*text, key);
    *text += ':';
}

JsonLine& JsonLine::Text(std::string_view key, std::string_view value) {
    Key(key);
    AppendQuoted(*text, value);
    return *this;
}

JsonLine& JsonLine::Number(std::string_view key, double value) {
    Key(key);
    AppendNumber(*text, value);
    return *this;
}

JsonLine& JsonLine::Bool(std::string_view key, bool value) {
    Key(key);
    *text += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::BeginArray(std::string_view key) {
    Key(key);
    *text += '[';
    first = true;
    return *this;
}

JsonLine& JsonLine::EndArray() {
    *text += ']';
    first = false;
    return *this;
}

JsonLine& JsonLine::BeginObject(std::string_view key) {
    Key(key);
    *text += '{';
    first = true;
    return *this;
}

JsonLine& JsonLine::EndObject() {
    *text += '}';
    first = false;
    return *this;
}
