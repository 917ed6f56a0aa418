#pragma once
// Element-level XML reading and writing in the shape of the platform's record serializer:
// one element per field, numbers in decimal, booleans as true/false, date-times in the
// round-trip form, a list as one child per entry named after the entry's type.
// A record type T provides:
//   static constexpr const char* XmlTypeName;        // its element name
//   void WriteXml(pugi::xml_node element) const;     // appends its field elements
//   void ReadXml(pugi::xml_node element);            // throws XmlCodec::ReadError when malformed
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

#include "engine/util/DateTime.h"

class XmlCodec {
public:
    struct ReadError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    template <class T>
    static constexpr std::string_view TypeName() {
        if constexpr (std::is_same_v<T, int>) return "int";
        else if constexpr (std::is_same_v<T, int64_t>) return "long";
        else if constexpr (std::is_same_v<T, bool>) return "boolean";
        else if constexpr (std::is_same_v<T, float>) return "float";
        else if constexpr (std::is_same_v<T, double>) return "double";
        else if constexpr (std::is_same_v<T, std::string>) return "string";
        else if constexpr (std::is_same_v<T, engine::DateTime>) return "dateTime";
        else return T::XmlTypeName;
    }

    // Appends <name>value</name> under parent (nothing for an absent optional).
    template <class T>
    static void WriteElement(pugi::xml_node parent, std::string_view name, const T& value) {
        if constexpr (IsOptional<T>::value) {
            if (value) WriteElement(parent, name, *value);
        } else {
            pugi::xml_node element = parent.append_child(std::string(name).c_str());
            WriteContent(element, value);
        }
    }

    // Fills an element with a value: text for simple values, children for lists and records.
    template <class T>
    static void WriteContent(pugi::xml_node element, const T& value) {
        if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            for (const E& entry : value) WriteElement(element, TypeName<E>(), entry);
        } else if constexpr (IsSimple<T>()) {
            std::string text = ToText(value);
            if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.c_str());
        } else {
            value.WriteXml(element);
        }
    }

    template <class T>
    static T ReadContent(pugi::xml_node element) {
        if constexpr (IsOptional<T>::value) {
            return ReadContent<typename T::value_type>(element);
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            T list;
            const std::string_view entryName = TypeName<E>();
            for (pugi::xml_node child : element.children()) {
                if (child.type() != pugi::node_element) continue;
                if (entryName != child.name()) continue;  // unknown entries are skipped
                list.push_back(ReadContent<E>(child));
            }
            return list;
        } else if constexpr (IsSimple<T>()) {
            return FromText<T>(Text(element), element.name());
        } else {
            T record;
            record.ReadXml(element);
            return record;
        }
    }

    // Reads the first child element of that name into the field; an absent element leaves
    // the field as it is.
    template <class T>
    static void ReadField(pugi::xml_node element, const char* name, T& field) {
        pugi::xml_node child = element.child(name);
        if (child) field = ReadContent<T>(child);
    }

    // The element's own text (its character data children joined).
    static std::string Text(pugi::xml_node element);

    static std::string ToText(int value) { return std::to_string(value); }
    static std::string ToText(int64_t value) { return std::to_string(value); }
    static std::string ToText(bool value) { return value ? "true" : "false"; }
    static std::string ToText(float value);
    static std::string ToText(double value);
    static std::string ToText(const std::string& value) { return value; }
    static std::string ToText(const engine::DateTime& value);

    template <class T>
    static T FromText(const std::string& text, std::string_view field);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T>
    static constexpr bool IsSimple() {
        return std::is_same_v<T, int> || std::is_same_v<T, int64_t> || std::is_same_v<T, bool> ||
               std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
               std::is_same_v<T, engine::DateTime>;
    }

    [[noreturn]] static void Fail(std::string_view field, std::string_view text);
    static std::string_view Trimmed(const std::string& text);
};

template <class T>
T XmlCodec::FromText(const std::string& text, std::string_view field) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        std::string_view t = Trimmed(text);
        if (t == "true" || t == "1") return true;
        if (t == "false" || t == "0") return false;
        Fail(field, text);
    } else if constexpr (std::is_integral_v<T>) {
        std::string_view t = Trimmed(text);
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        T value{};
        auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || error != std::errc() || end != t.data() + t.size()) Fail(field, text);
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        std::string_view t = Trimmed(text);
        T value{};
        auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || error != std::errc() || end != t.data() + t.size()) Fail(field, text);
        return value;
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type");
    }
}

template <>
engine::DateTime XmlCodec::FromText<engine::DateTime>(const std::string& text, std::string_view field);
