#include "engine/scene/SceneManager.h"

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Blueprints.h"
#include "engine/util/Log.h"

namespace engine {

Event<const std::string&> SceneManager::sceneLoaded;

namespace {

struct Request {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
};

std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

std::vector<Request>& Requests() {
    static std::vector<Request> requests;
    return requests;
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::SceneExists(const std::string& name) {
    return Builders().count(name) > 0 || Resources::Load<TextAsset>("Scenes/" + name) != nullptr;
}

Scene& SceneManager::GetActiveScene() { return Runtime::Get().ActiveScene(); }

void SceneManager::LoadScene(const std::string& name) {
    if (Runtime::Get().InFrame()) {
        Requests().push_back({name, nullptr});
        return;
    }
    DoLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    Requests().push_back({name, operation});
    return operation;
}

void SceneManager::RunFrameBoundary() {
    if (Requests().empty()) return;
    std::vector<Request> due;
    due.swap(Requests());
    for (const Request& r : due) {
        DoLoad(r.name);
        if (r.operation) {
            r.operation->progress = 1.0f;
            r.operation->isDone = true;
        }
    }
}

void SceneManager::ResetState() { Requests().clear(); }

bool SceneManager::DoLoad(const std::string& name) {
    Builder builder;
    std::shared_ptr<Json> data;
    if (auto it = Builders().find(name); it != Builders().end()) {
        builder = it->second;
    } else if (TextAsset* text = Resources::Load<TextAsset>("Scenes/" + name)) {
        data = std::make_shared<Json>(Json::parse(text->text, nullptr, false));
        if (data->is_discarded() || !data->is_object()) {
            Log::Error("SceneManager: Scene '" + name + "' is not valid scene data");
            return false;
        }
        Blueprints::ParseTemplatesAhead(text->text);
    } else {
        Log::Error("SceneManager: Scene '" + name + "' couldn't be loaded because it is not in the build");
        return false;
    }

    Runtime& runtime = Runtime::Get();
    // The old scene goes first: OnDisable and OnDestroy of everything in it.
    Scene& old = runtime.ActiveScene();
    while (!old.roots.empty()) runtime.DestroyNow(*old.roots.front());
    runtime.activeScene = std::make_unique<Scene>(name);
    Scene& scene = runtime.ActiveScene();

    ++runtime.lifecycleSuspended;
    if (builder) {
        builder(scene);
    } else {
        const Json& objects = (*data)["objects"];
        if (!objects.is_array()) Log::Error("SceneManager: Scenes/" + name + ": field 'objects' should be a list");
        if (objects.is_array()) {
            for (size_t i = 0; i < objects.size(); ++i) {
                if (!objects[i].is_object()) {
                    Log::Error("SceneManager: Scenes/" + name + ": object " + std::to_string(i) +
                               " is not an object; it is left out");
                    continue;
                }
                auto object = std::make_shared<Json>(objects[i]);
                auto tree = Blueprints::BuildDetached(Blueprints::ObjectName(*object, "Scenes/" + name, "GameObject"),
                                                      Blueprints::FromJson(object, "Scenes/" + name));
                scene.AdoptRoot(std::move(tree));
            }
        }
    }
    --runtime.lifecycleSuspended;
    Blueprints::DropTemplatesAhead();

    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene.roots) roots.emplace_back(r.get());
    for (auto& r : roots) {
        if (GameObject* go = r.Get()) runtime.RefreshActivation(*go);
    }
    sceneLoaded.Invoke(name);
    return true;
}

}  // namespace engine
