#pragma once
// Records to XML text and back, in the text shape of the platform's record serializer.
// Reading never fails towards the caller: an empty or malformed text, another root element
// or any other fault gives the type's default (none for records, 0 for numbers).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <pugixml.hpp>

#include "data/XmlCodec.h"

class StringSerializer {
public:
    // What a read gives: the number itself, or a shared record (none on failure).
    template <class T>
    using Result = std::conditional_t<std::is_arithmetic_v<T>, T, std::shared_ptr<T>>;

    template <class T>
    static std::string SerializeObject(const T& toSerialize) {
        pugi::xml_document document;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-16";
        pugi::xml_node root = document.append_child(std::string(XmlCodec::TypeName<T>()).c_str());
        if constexpr (IsRecord<T>()) {
            root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
            root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
        }
        XmlCodec::WriteContent(root, toSerialize);
        std::string text;
        TextWriter out(text);
        document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }

    template <class T>
    static Result<T> DeserializeObject(std::string_view toDeserialize) {
        return TryDeserializeObject<T>(toDeserialize).value_or(Result<T>{});
    }

    // The same read, telling a failure (none) apart from a value.
    template <class T>
    static std::optional<Result<T>> TryDeserializeObject(std::string_view toDeserialize) {
        try {
            if (toDeserialize.empty()) return std::nullopt;
            pugi::xml_document document;
            pugi::xml_parse_result parsed = document.load_buffer(
                toDeserialize.data(), toDeserialize.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                pugi::encoding_utf8);
            if (!parsed) return std::nullopt;
            pugi::xml_node root = document.document_element();
            if (!root || XmlCodec::TypeName<T>() != root.name()) return std::nullopt;
            if constexpr (std::is_arithmetic_v<T>) {
                return XmlCodec::ReadContent<T>(root);
            } else {
                return std::make_shared<T>(XmlCodec::ReadContent<T>(root));
            }
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    // The document's text goes straight into a string: no stream and no copy out of it.
    struct TextWriter : pugi::xml_writer {
        explicit TextWriter(std::string& text) : text(text) {}
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
        std::string& text;
    };

    // Records carry the serializer's namespace declarations on their root; plain values and
    // self-writing dictionaries do not.
    template <class T>
    static constexpr bool IsRecord() {
        if constexpr (requires(const T& t, pugi::xml_node n) { t.WriteXml(n); })
            return std::string_view(XmlCodec::TypeName<T>()) != "dictionary";
        else
            return false;
    }
};
