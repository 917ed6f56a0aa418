#include "services/JsonLine.h"

#include <charconv>
#include <cmath>

void JsonLine::AppendQuoted(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    out += c;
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
    if (!first) text += ',';
    first = false;
    if (key.empty()) return;
    AppendQuoted(text, key);
    text += ':';
}

JsonLine& JsonLine::Text(std::string_view key, std::string_view value) {
    Key(key);
    AppendQuoted(text, value);
    return *this;
}

JsonLine& JsonLine::Number(std::string_view key, double value) {
    Key(key);
    AppendNumber(text, value);
    return *this;
}

JsonLine& JsonLine::Bool(std::string_view key, bool value) {
    Key(key);
    text += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::BeginArray(std::string_view key) {
    Key(key);
    text += '[';
    first = true;
    return *this;
}

JsonLine& JsonLine::EndArray() {
    text += ']';
    first = false;
    return *this;
}

JsonLine& JsonLine::BeginObject(std::string_view key) {
    Key(key);
    text += '{';
    first = true;
    return *this;
}

JsonLine& JsonLine::EndObject() {
    text += '}';
    first = false;
    return *this;
}
