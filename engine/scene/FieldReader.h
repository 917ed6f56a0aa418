#pragma once
// The authored fields of one component in scene or template data, with references to other
// objects of the same tree by path ("" is the tree's root, "Panel/Button" below it).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/core/Watched.h"

namespace engine {

using Json = nlohmann::ordered_json;

class FieldReader {
public:
    FieldReader(const Json& fields, GameObject* treeRoot, std::string source);

    bool Has(const std::string& key) const;
    const Json& Raw() const { return fields; }
    const std::string& Source() const { return source; }

    // Each returns true when the field is present and readable; a field of the wrong shape
    // logs one error naming the source and the field and leaves out unchanged.
    bool Read(const std::string& key, int& out) const;
    bool Read(const std::string& key, float& out) const;
    bool Read(const std::string& key, bool& out) const;
    bool Read(const std::string& key, std::string& out) const;
    bool Read(const std::string& key, Vector2& out) const;
    bool Read(const std::string& key, Vector3& out) const;
    bool Read(const std::string& key, Color& out) const;
    bool Read(const std::string& key, std::vector<int>& out) const;
    bool Read(const std::string& key, std::vector<float>& out) const;
    bool Read(const std::string& key, std::vector<std::string>& out) const;
    // A watched field is read as its value and set (counted) only when read.
    template <class W>
        requires requires(W& w) { w.get(); }
    bool Read(const std::string& key, W& out) const {
        auto value = out.get();
        if (!Read(key, value)) return false;
        out = value;
        return true;
    }

    // An object of the same tree by path; none when absent or not found (logged).
    GameObject* ReadObject(const std::string& key) const;
    std::vector<GameObject*> ReadObjects(const std::string& key) const;
    template <class C>
    C* ReadComponent(const std::string& key) const {
        GameObject* go = ReadObject(key);
        return go ? go->GetComponent<C>() : nullptr;
    }
    template <class C>
    std::vector<C*> ReadComponents(const std::string& key) const {
        std::vector<C*> list;
        for (GameObject* go : ReadObjects(key)) {
            if (C* c = go ? go->GetComponent<C>() : nullptr) list.push_back(c);
        }
        return list;
    }
    // A template by resource path; none when absent or missing (logged).
    GameObject* ReadTemplate(const std::string& key) const;

    GameObject* Resolve(const std::string& path) const;
    static bool ParseColor(const Json& value, Color& out);

private:
    void Complain(const std::string& key, const char* expected) const;
    // The field under key; none when absent (or the fields are not an object).
    const Json* Field(const std::string& key) const;

    const Json& fields;
    GameObject* treeRoot;
    std::string source;
};

}  // namespace engine
