/*
 * Turns text into an enumeration value using the EnumNames table. ToEnum trims the text, tries the
 * names first and then a whole decimal number, and hands back the caller's default when both fail,
 * so bad input raises no error.
 */
#pragma once
// Lenient reading of enumeration names: case-insensitive, a decimal number gives the value
// with that number, anything else gives the caller's default.
#include <cctype>
#include <charconv>
#include <string_view>
#include <type_traits>

#include "data/EnumNames.h"

class EnumParser {
public:
    template <NamedEnum T>
    static T ToEnum(std::string_view value, T defaultValue) {
        value = Trim(value);
        if (value.empty()) return defaultValue;
        for (const auto& [v, name] : EnumNames<T>::entries)
            if (EqualsIgnoreCase(name, value)) return v;
        using U = std::underlying_type_t<T>;
        // from_chars does not accept a leading plus, so it is removed here.
        std::string_view digits = value;
        if (digits.front() == '+') digits.remove_prefix(1);
        if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '-'))
            return defaultValue;
        U number{};
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The number must use up the whole text and fit the underlying type: "3x" or an
        // overflowing value gives the default.
        if (error != std::errc() || end != digits.data() + digits.size()) return defaultValue;
        // The number is not checked against the table, so "42" can yield a value without a name.
        return static_cast<T>(number);
    }

private:
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        return text;
    }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};
