/*
 * Supplies the parts of the codec that need no template: joining an element's character data,
 * printing floating-point and date-time values, and trimming text before it is parsed. Text that
 * cannot be read ends in Fail, whose ReadError carries both the field name and the offending text.
 */
#include "data/XmlCodec.h"

#include <cctype>

#include "data/DateTimeText.h"

std::string XmlCodec::Text(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

std::string XmlCodec::ToText(float value) {
    char buffer[32];
    // Without a format argument, to_chars writes the shortest text that reads back as the same
    // float, independent of the locale: 0.5f gives "0.5".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

std::string XmlCodec::ToText(double value) {
    char buffer[40];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

std::string XmlCodec::ToText(const engine::DateTime& value) { return DateTimeText::ToRoundTrip(value); }

void XmlCodec::Fail(std::string_view field, std::string_view text) {
    throw ReadError("element " + std::string(field) + " holds no valid value: \"" + std::string(text) + "\"");
}

// The result points into text, so that string must outlive it.
std::string_view XmlCodec::Trimmed(const std::string& text) {
    std::string_view t = text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

template <>
engine::DateTime XmlCodec::FromText<engine::DateTime>(const std::string& text, std::string_view field) {
    std::optional<engine::DateTime> value = DateTimeText::Parse(text);
    if (!value) Fail(field, text);
    return *value;
}
