/*
 * Turns text and ids into lists of checked keys and does the path arithmetic on those lists. Of,
 * Parse and Child test each new key with IsValidKey and give none at the first bad one; the other
 * operations only cut, join or compare keys already checked, so they need no test.
 */
#include "accounts/CloudPath.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kMaxKeyBytes = 768;

}  // namespace

bool CloudPath::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    for (char c : key) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and be refused as
        // below 0x20; the cast keeps it valid.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/') return false;
    }
    return true;
}

std::string CloudPath::Printable(std::string_view key) {
    std::string shown;
    // The limit counts bytes of the key before escaping: 64 control characters show as 256.
    for (char c : key.substr(0, 64)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    if (key.size() > 64) shown += "...";
    return shown;
}

std::optional<CloudPath> CloudPath::Of(std::initializer_list<std::string_view> keys) {
    CloudPath path;
    for (std::string_view key : keys) {
        if (!IsValidKey(key)) return std::nullopt;
        path.keys.emplace_back(key);
    }
    return path;
}

std::optional<CloudPath> CloudPath::Parse(std::string_view text) {
    // One slash goes from each end, so "/a/b/" gives a and b, while "a//b" leaves an empty key and
    // gives none.
    if (!text.empty() && text.front() == '/') text.remove_prefix(1);
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    CloudPath path;
    if (text.empty()) return path;
    size_t begin = 0;
    while (true) {
        const size_t slash = text.find('/', begin);
        std::string_view key = text.substr(begin, slash == std::string_view::npos ? std::string_view::npos : slash - begin);
        if (!IsValidKey(key)) return std::nullopt;
        path.keys.emplace_back(key);
        if (slash == std::string_view::npos) return path;
        begin = slash + 1;
    }
}

std::optional<CloudPath> CloudPath::Child(std::string_view key) const {
    if (!IsValidKey(key)) return std::nullopt;
    CloudPath child = *this;
    child.keys.emplace_back(key);
    return child;
}

// The root is its own parent.
CloudPath CloudPath::Parent() const { return Prefix(keys.empty() ? 0 : keys.size() - 1); }

CloudPath CloudPath::Prefix(size_t count) const {
    CloudPath prefix;
    // A count past the end gives the whole path.
    prefix.keys.assign(keys.begin(), keys.begin() + static_cast<long>(std::min(count, keys.size())));
    return prefix;
}

CloudPath CloudPath::Join(const CloudPath& relative) const {
    CloudPath joined = *this;
    joined.keys.insert(joined.keys.end(), relative.keys.begin(), relative.keys.end());
    return joined;
}

CloudPath CloudPath::RelativeTo(const CloudPath& ancestor) const {
    CloudPath relative;
    // An unrelated ancestor gives the root, the same answer as two equal paths, so a caller that
    // must tell them apart checks first.
    if (!ancestor.IsAncestorOrSelfOf(*this)) return relative;
    relative.keys.assign(keys.begin() + static_cast<long>(ancestor.keys.size()), keys.end());
    return relative;
}

bool CloudPath::IsAncestorOrSelfOf(const CloudPath& other) const {
    if (keys.size() > other.keys.size()) return false;
    // Whole keys are compared, so "a" is not above "ab".
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != other.keys[i]) return false;
    return true;
}

std::string CloudPath::Text() const {
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty()) text += '/';
        text += key;
    }
    return text;
}
