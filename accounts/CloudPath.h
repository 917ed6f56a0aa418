#pragma once
// A path of the cloud database, made only of keys the database accepts: not empty, at most 768
// bytes, none of the characters . $ # [ ] / and no control characters. Paths are built from
// ids only through Of, Child or Parse, so an id that is not such a key never reaches a path.
//   auto path = CloudPath::Of({"users", uid});  // none when uid is not a valid key
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CloudPath {
public:
    CloudPath() = default;  // the root

    static bool IsValidKey(std::string_view key);
    // A key as a log line may show it: control characters as \xNN, at most 64 bytes.
    static std::string Printable(std::string_view key);

    // None when one of the keys is not valid.
    static std::optional<CloudPath> Of(std::initializer_list<std::string_view> keys);
    // "a/b/c": keys separated by single slashes; a leading or trailing slash is ignored, "" and
    // "/" are the root. None when a key is not valid.
    static std::optional<CloudPath> Parse(std::string_view text);

    // None when the key is not valid.
    std::optional<CloudPath> Child(std::string_view key) const;
    CloudPath Parent() const;
    // The first count keys.
    CloudPath Prefix(size_t count) const;
    // This path followed by the keys of a relative one.
    CloudPath Join(const CloudPath& relative) const;
    // The keys of other below this path; only when IsAncestorOrSelfOf(other).
    CloudPath RelativeTo(const CloudPath& ancestor) const;

    const std::vector<std::string>& Keys() const { return keys; }
    size_t Depth() const { return keys.size(); }
    bool IsRoot() const { return keys.empty(); }
    bool IsAncestorOrSelfOf(const CloudPath& other) const;
    // "users/abc"; "" for the root.
    std::string Text() const;

    bool operator==(const CloudPath&) const = default;
    bool operator<(const CloudPath& other) const { return keys < other.keys; }

private:
    std::vector<std::string> keys;
};
