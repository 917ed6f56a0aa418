#include "accounts/JsonTree.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Json = JsonTree::Json;

// A key in the canonical decimal form of a whole number below 2^31 ("0", "17"; not "07").
bool IndexOf(const std::string& key, int64_t& index) {
    if (key.empty() || key.size() > 10) return false;
    if (key.size() > 1 && key[0] == '0') return false;
    index = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + (c - '0');
    }
    return index < (int64_t(1) << 31);
}

void PutAt(Json& node, const std::vector<std::string>& keys, size_t depth, Json& value) {
    if (depth == keys.size()) {
        node = std::move(value);
        return;
    }
    if (!node.is_object()) {
        if (value.is_null()) return;  // nothing there to remove
        node = Json::object();
    }
    const std::string& key = keys[depth];
    auto it = node.find(key);
    if (it == node.end()) {
        if (value.is_null()) return;
        Json child;
        PutAt(child, keys, depth + 1, value);
        if (!child.is_null()) node[key] = std::move(child);
    } else {
        PutAt(*it, keys, depth + 1, value);
        if (it->is_null()) node.erase(key);
    }
    if (node.empty()) node = nullptr;
}

// Builds the normal form as the parser reads: an object's members (nulls kept in place while it
// is open, so that a repeated name keeps its first place as the parser's tree does) are
// gathered with movable names and go into the object once, at their final number.
class NormalBuilder {
public:
    using string_t = Json::string_t;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using binary_t = Json::binary_t;

    bool null() { return Put(Json()); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Put(Json(value)); }
    bool string(string_t& value) { return Put(Json(std::move(value))); }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool key(string_t& name) {
        if (validKeys && !CloudPath::IsValidKey(name)) {
            validKeys = false;
            badKey = name;
        }
        open.back().key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        failed = true;
        return false;
    }

    bool failed = false;
    Json root;
    bool validKeys = true;
    std::string badKey;

private:
    struct Container {
        bool array = false;
        size_t next = 0;  // an array's next index
        std::string key;  // an object's member being read
        std::vector<std::pair<std::string, Json>> members;
    };

    bool Open(bool array) {
        open.emplace_back();
        open.back().array = array;
        return true;
    }

    bool Close() {
        Container done = std::move(open.back());
        open.pop_back();
        size_t kept = 0;
        for (const auto& member : done.members) kept += member.second.is_null() ? 0 : 1;
        Json object;
        if (kept > 0) {
            object = Json::object();
            auto& members = object.get_ref<Json::object_t&>();
            members.reserve(kept);
            for (auto& [name, value] : done.members)
                if (!value.is_null()) members.emplace_back(std::move(name), std::move(value));
        }
        return Put(std::move(object));
    }

    bool Put(Json value) {
        if (open.empty()) {
            root = std::move(value);
            return true;
        }
        Container& into = open.back();
        if (into.array) {
            const size_t index = into.next++;
            if (!value.is_null()) into.members.emplace_back(std::to_string(index), std::move(value));
            return true;
        }
        for (auto& member : into.members) {
            if (member.first == into.key) {
                member.second = std::move(value);
                return true;
            }
        }
        into.members.emplace_back(std::move(into.key), std::move(value));
        return true;
    }

    std::vector<Container> open;
};

// The normal form of a value, copied from it (Value is const Json&) or taking its parts (Json).
// The members of an object keep their names unique, so the normal form's are added without a
// search, into room made once.
template <class Value>
Json NormalFormOf(Value&& value) {
    constexpr bool taking = !std::is_const_v<std::remove_reference_t<Value>>;
    auto part = [](auto& child) -> decltype(auto) {
        if constexpr (taking) return std::move(child);
        else return static_cast<const Json&>(child);
    };
    if (!value.is_array() && !value.is_object()) return part(value);
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(value.size());
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            Json child = NormalFormOf(part(value[i]));
            if (!child.is_null()) members.emplace_back(std::to_string(i), std::move(child));
        }
    } else {
        for (auto it = value.begin(); it != value.end(); ++it) {
            Json child = NormalFormOf(part(it.value()));
            if (!child.is_null()) members.emplace_back(it.key(), std::move(child));
        }
    }
    return members.empty() ? Json() : object;
}

}  // namespace

Json JsonTree::Normalize(const Json& value) { return NormalFormOf(value); }

Json JsonTree::Normalize(Json&& value) { return NormalFormOf(std::move(value)); }

JsonTree::Parsed JsonTree::ParseNormalized(const std::string& text) {
    NormalBuilder builder;
    Parsed parsed;
    const bool read = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, false);
    if (!read || builder.failed) return parsed;
    parsed.isJson = true;
    parsed.normal = std::move(builder.root);
    parsed.validKeys = builder.validKeys;
    parsed.badKey = std::move(builder.badKey);
    return parsed;
}

Json JsonTree::Present(const Json& normal) {
    if (!normal.is_object()) return normal;
    int64_t largest = -1;
    bool allIndices = !normal.empty();
    for (auto it = normal.begin(); it != normal.end() && allIndices; ++it) {
        int64_t index = 0;
        if (!IndexOf(it.key(), index)) allIndices = false;
        else if (index > largest) largest = index;
    }
    if (allIndices && static_cast<int64_t>(normal.size()) * 2 > largest + 1) {
        Json array = Json::array();
        for (int64_t i = 0; i <= largest; ++i) {
            auto it = normal.find(std::to_string(i));
            array.push_back(it == normal.end() ? Json() : Present(*it));
        }
        return array;
    }
    Json object = Json::object();
    for (auto it = normal.begin(); it != normal.end(); ++it) object[it.key()] = Present(it.value());
    return object;
}

bool JsonTree::HasValidKeys(const Json& value, std::string* badKey) {
    if (value.is_array()) {
        for (const Json& child : value)
            if (!HasValidKeys(child, badKey)) return false;
        return true;
    }
    if (!value.is_object()) return true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!CloudPath::IsValidKey(it.key())) {
            if (badKey) *badKey = it.key();
            return false;
        }
        if (!HasValidKeys(it.value(), badKey)) return false;
    }
    return true;
}

Json JsonTree::At(const Json& normal, const CloudPath& relative) {
    const Json* node = &normal;
    for (const std::string& key : relative.Keys()) {
        if (!node->is_object()) return Json();
        auto it = node->find(key);
        if (it == node->end()) return Json();
        node = &*it;
    }
    return *node;
}

void JsonTree::Put(Json& normal, const CloudPath& relative, Json value) {
    PutAt(normal, relative.Keys(), 0, value);
}
