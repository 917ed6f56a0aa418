#pragma once
// Object trees described as data (JSON): how scenes and templates are built, and how
// templates are cloned by Instantiate.
//   { "name": "Seat", "tag": "Untagged", "active": true, "position": [0, 0, 0],
//     "rotation": 0, "scale": [1, 1, 1],
//     "components": [ { "type": "CustomerCell", "patience": 10 } ],
//     "children": [ ... , { "template": "Prefabs/Map01/Tea 1", "name": "Tea" } ] }
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

using Json = nlohmann::ordered_json;

class Blueprints {
public:
    // Extra per-object data readers (the interface layer reads "rect" this way).
    using ObjectExtension = std::function<void(GameObject&, const Json&)>;
    static void AddObjectExtension(ObjectExtension extension);

    // The "name" of an object description; the fallback when absent or not a text (logged).
    static std::string ObjectName(const Json& object, const std::string& source, const std::string& fallback);
    // A populate function for one object description. Bad fields are logged with the file and
    // the object and read as defaults; a component whose fields cannot be read keeps its own.
    static GameObject::Populate FromJson(std::shared_ptr<const Json> object, std::string source);
    // A template object: built once for reading, never live; Instantiate rebuilds it.
    static std::unique_ptr<GameObject> MakeTemplate(const std::string& name, GameObject::Populate populate);
    // Builds a detached tree (not in any scene; no lifecycle yet).
    static std::unique_ptr<GameObject> BuildDetached(const std::string& name, const GameObject::Populate& populate);
    // Places a detached tree under parent (or as a root of the active scene) and wakes it.
    static GameObject* Attach(std::unique_ptr<GameObject> tree, GameObject* parent, bool keepWorld);
    static GameObject* Instantiate(const GameObject* original, GameObject* parent, bool instantiateInWorldSpace);

    // Reads the templates a text names as "template" (and those they name in turn) that are not
    // loaded yet, and parses them on a few threads at once: loading one then takes its parsed
    // document instead of parsing its text again, while the text is the same. DropTemplatesAhead
    // forgets those not loaded.
    static void ParseTemplatesAhead(const std::string& text);
    static void DropTemplatesAhead();

    // Registers a template built in code under a resource path (tests and fixtures).
    static GameObject* AddTemplate(const std::string& path, const std::string& name, GameObject::Populate populate);

private:
    struct Pending;
    static void Apply(GameObject& go, const Json& object, const std::string& source, std::vector<Pending>& pending);
};

}  // namespace engine
