#pragma once
// The tree semantics of the cloud database over JSON values. A stored tree is kept in its
// normal form: objects only (an array is an object keyed "0", "1", ...), no null member and no
// empty object, so that writing null or an empty object at a path removes the node. Reads present
// a normal tree as the database answers it: an object whose keys are all whole numbers, more
// than half of them used from 0 to the largest, reads as an array (gaps as null).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "accounts/CloudPath.h"

class JsonTree {
public:
    using Json = nlohmann::ordered_json;

    // The normal form of a value (null for nothing).
    static Json Normalize(const Json& value);
    // The same, taking the value's parts instead of copying them.
    static Json Normalize(Json&& value);
    static Json Present(const Json& normal);
    // False, with the first bad key, when an object member's name is not a valid key.
    static bool HasValidKeys(const Json& value, std::string* badKey = nullptr);

    // JSON text read straight into its normal form, in one pass: the same value and first bad
    // key as Normalize and HasValidKeys over the parsed text, without building the parsed tree
    // first (a name given twice has its bad keys counted in both values).
    struct Parsed {
        bool isJson = false;
        Json normal;  // null for nothing
        bool validKeys = true;
        std::string badKey;  // the first member name that is not a valid key
    };
    static Parsed ParseNormalized(const std::string& text);
    // JSON text copied straight into the text of its normal form (what Normalize over the parsed
    // text dumps), in one pass and without a tree; "null" when nothing is left. None when the
    // text needs more than a copy (an escape, a fraction or exponent, a repeated name, a bad key,
    // anything that is not JSON): ParseNormalized then reads it.
    static std::optional<std::string> NormalText(std::string_view text);
    // The same text as value.dump(), written without the general serializer's work per byte.
    static std::string Dump(const Json& value);

    // The node at the relative path of a normal tree; null when absent.
    static Json At(const Json& normal, const CloudPath& relative);
    // Puts a normal value at the relative path of a normal tree (null removes it), keeping the
    // tree normal: emptied objects on the way up are removed too.
    static void Put(Json& normal, const CloudPath& relative, Json value);
};
