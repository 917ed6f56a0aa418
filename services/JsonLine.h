#pragma once
// The members of one JSON object, written straight into text (no document is built), for the
// analytics files: cheap enough for the main thread.
//   JsonLine line; line.Text("call", "LogEvent").Number("value", 1); writer.Write("firebase", line.Take());
#include <string>
#include <string_view>

class JsonLine {
public:
    JsonLine& Text(std::string_view key, std::string_view value);
    JsonLine& Number(std::string_view key, double value);
    JsonLine& Bool(std::string_view key, bool value);
    // A member holding an array of objects, or an object: its members follow until the end.
    JsonLine& BeginArray(std::string_view key);
    JsonLine& EndArray();
    JsonLine& BeginObject(std::string_view key);  // key empty: an element of the array
    JsonLine& EndObject();

    // The members written so far, without the enclosing braces.
    std::string Take() { return std::move(text); }
    const std::string& Members() const { return text; }

    static void AppendQuoted(std::string& out, std::string_view value);
    static void AppendNumber(std::string& out, double value);

private:
    void Key(std::string_view key);

    std::string text;
    bool first = true;
};
