#include "engine/scene/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Numbers beyond what the field's type holds are refused like a field of the wrong type.
bool FitsInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return d > double(std::numeric_limits<int>::min()) - 1.0 && d < double(std::numeric_limits<int>::max()) + 1.0;
}

bool FitsFloat(const Json& v) {
    return v.is_number() && !(std::fabs(v.get<double>()) > double(std::numeric_limits<float>::max()));
}

}  // namespace

FieldReader::FieldReader(const Json& fields, GameObject* treeRoot, std::string source)
    : fields(fields), treeRoot(treeRoot), source(std::move(source)) {}

bool FieldReader::Has(const std::string& key) const { return Field(key) != nullptr; }

const Json* FieldReader::Field(const std::string& key) const {
    if (!fields.is_object()) return nullptr;
    const auto found = fields.find(key);
    return found == fields.end() ? nullptr : &*found;
}

void FieldReader::Complain(const std::string& key, const char* expected) const {
    Log::Error("FieldReader: " + source + ": field '" + key + "' should be " + expected);
}

bool FieldReader::Read(const std::string& key, int& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    const Json& v = *found;
    if (!FitsInt(v)) return Complain(key, "a whole number within range"), false;
    out = v.is_number_integer() ? int(v.get<int64_t>()) : int(v.get<double>());
    return true;
}

bool FieldReader::Read(const std::string& key, float& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    const Json& v = *found;
    if (!FitsFloat(v)) return Complain(key, "a number"), false;
    out = v.get<float>();
    return true;
}

bool FieldReader::Read(const std::string& key, bool& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    const Json& v = *found;
    if (!v.is_boolean()) return Complain(key, "true or false"), false;
    out = v.get<bool>();
    return true;
}

bool FieldReader::Read(const std::string& key, std::string& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    const Json& v = *found;
    if (!v.is_string()) return Complain(key, "a text"), false;
    out = v.get<std::string>();
    return true;
}

bool FieldReader::Read(const std::string& key, Vector2& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    const Json& v = *found;
    if (!v.is_array() || v.size() < 2 || !FitsFloat(v[0]) || !FitsFloat(v[1]))
        return Complain(key, "[x, y]"), false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool FieldReader::Read(const std::string& key, Vector3& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    const Json& v = *found;
    if (!v.is_array() || v.size() < 2) return Complain(key, "[x, y, z]"), false;
    for (const auto& e : v)
        if (!FitsFloat(e)) return Complain(key, "[x, y, z]"), false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
    return true;
}

bool FieldReader::ParseColor(const Json& v, Color& out) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (const auto& e : v)
            if (!FitsFloat(e)) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        return true;
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return false;
        unsigned parts[4] = {0, 0, 0, 255};
        auto digit = [](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        const bool plain = std::all_of(s.begin(), s.end(), [&](char ch) { return digit(ch) >= 0; });
        for (size_t i = 0; i < s.size() / 2; ++i) {
            // Plain hex digits are read directly; anything else as the scan reads it.
            if (plain) parts[i] = unsigned(digit(s[i * 2]) * 16 + digit(s[i * 2 + 1]));
            else if (std::sscanf(s.substr(i * 2, 2).c_str(), "%2x", &parts[i]) != 1) return false;
        }
        out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
        return true;
    }
    return false;
}

bool FieldReader::Read(const std::string& key, Color& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    if (!ParseColor(*found, out)) return Complain(key, "a colour ([r, g, b, a] or \"#RRGGBBAA\")"), false;
    return true;
}

namespace {
template <class T, class Check>
bool ReadList(const Json& v, std::vector<T>& out, Check check) {
    if (!v.is_array()) return false;
    std::vector<T> list;
    for (const auto& e : v) {
        if (!check(e)) return false;
        list.push_back(e.template get<T>());
    }
    out = std::move(list);
    return true;
}
}  // namespace

bool FieldReader::Read(const std::string& key, std::vector<int>& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    if (!ReadList(*found, out, [](const Json& e) { return e.is_number_integer() && FitsInt(e); }))
        return Complain(key, "a list of whole numbers"), false;
    return true;
}
bool FieldReader::Read(const std::string& key, std::vector<float>& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    if (!ReadList(*found, out, [](const Json& e) { return FitsFloat(e); }))
        return Complain(key, "a list of numbers"), false;
    return true;
}
bool FieldReader::Read(const std::string& key, std::vector<std::string>& out) const {
    const Json* found = Field(key);
    if (!found) return false;
    if (!ReadList(*found, out, [](const Json& e) { return e.is_string(); }))
        return Complain(key, "a list of texts"), false;
    return true;
}

GameObject* FieldReader::Resolve(const std::string& path) const {
    if (!treeRoot) return nullptr;
    if (path.empty() || path == ".") return treeRoot;
    return treeRoot->Find(path);
}

GameObject* FieldReader::ReadObject(const std::string& key) const {
    std::string path;
    const Json* found = Field(key);
    if (!found || found->is_null()) return nullptr;
    if (!Read(key, path)) return nullptr;
    GameObject* go = Resolve(path);
    if (!go) Log::Error("FieldReader: " + source + ": field '" + key + "' names no object at '" + path + "'");
    return go;
}

std::vector<GameObject*> FieldReader::ReadObjects(const std::string& key) const {
    std::vector<GameObject*> list;
    std::vector<std::string> paths;
    if (!Read(key, paths)) return list;
    for (const auto& p : paths) {
        GameObject* go = Resolve(p);
        if (!go) Log::Error("FieldReader: " + source + ": field '" + key + "' names no object at '" + p + "'");
        list.push_back(go);
    }
    return list;
}

GameObject* FieldReader::ReadTemplate(const std::string& key) const {
    std::string path;
    if (!Read(key, path)) return nullptr;
    GameObject* t = Resources::Load<GameObject>(path);
    if (!t) Log::Error("FieldReader: " + source + ": field '" + key + "' names no template '" + path + "'");
    return t;
}

}  // namespace engine
