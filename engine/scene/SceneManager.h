#pragma once
// Loads scenes by name: from "Scenes/<name>" data, or from a builder registered in code.
// A load asked for inside a frame happens at the end of that frame; outside a frame, at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/events/Event.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

class SceneManager {
public:
    // Builds a scene's objects in code (tests); objects made inside wake after it returns.
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool SceneExists(const std::string& name);

    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();

    // Raised with the scene's name after its objects woke and before their Start.
    static Event<const std::string&> sceneLoaded;

    // Called by the runtime at the end of every frame.
    static void RunFrameBoundary();
    static void ResetState();

private:
    static bool DoLoad(const std::string& name);
};

}  // namespace engine
