#pragma once
// The members of one JSON object, written straight into text (no document is built), for the
// analytics files: cheap enough for the main thread. A caller that writes many lines lends
// it a buffer to reuse.
//   JsonLine line(scratch); line.Text("call", "LogEvent").Number("value", 1); writer.Write("firebase", line.Members());
#include <string>
#include <string_view>

class JsonLine {
public:
    JsonLine() : text(&own) {}
    // Writes into the buffer (emptied first, its room kept).
    explicit JsonLine(std::string& buffer) : text(&buffer) { text->clear(); }
    JsonLine(const JsonLine&) = delete;
    JsonLine& operator=(const JsonLine&) = delete;

    JsonLine& Text(std::string_view key, std::string_view value);
    JsonLine& Number(std::string_view key, double value);
    JsonLine& Bool(std::string_view key, bool value);
    // A member holding an array of objects, or an object: its members follow until the end.
    JsonLine& BeginArray(std::string_view key);
    JsonLine& EndArray();
    JsonLine& BeginObject(std::string_view key);  // key empty: an element of the array
    JsonLine& EndObject();

    // The members written so far, without the enclosing braces.
    std::string Take() { return std::move(*text); }
    const std::string& Members() const { return *text; }

    static void AppendQuoted(std::string& out, std::string_view value);
    static void AppendNumber(std::string& out, double value);

private:
    void Key(std::string_view key);

    std::string own;
    std::string* text;
    bool first = true;
};
