#include "accounts/JsonTree.h"

#include <cstdint>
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

}  // namespace

Json JsonTree::Normalize(const Json& value) {
    if (value.is_array()) {
        Json object = Json::object();
        for (size_t i = 0; i < value.size(); ++i) {
            Json child = Normalize(value[i]);
            if (!child.is_null()) object[std::to_string(i)] = std::move(child);
        }
        return object.empty() ? Json() : object;
    }
    if (value.is_object()) {
        Json object = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            Json child = Normalize(it.value());
            if (!child.is_null()) object[it.key()] = std::move(child);
        }
        return object.empty() ? Json() : object;
    }
    return value;
}

Json JsonTree::Normalize(Json&& value) {
    if (value.is_array()) {
        Json object = Json::object();
        for (size_t i = 0; i < value.size(); ++i) {
            Json child = Normalize(std::move(value[i]));
            if (!child.is_null()) object.emplace(std::to_string(i), std::move(child));
        }
        return object.empty() ? Json() : object;
    }
    if (value.is_object()) {
        Json object = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            Json child = Normalize(std::move(it.value()));
            if (!child.is_null()) object.emplace(it.key(), std::move(child));
        }
        return object.empty() ? Json() : object;
    }
    return std::move(value);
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
