#pragma once
// The frame loop: lifecycle, the seven phases, clocks, deferred destruction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentLists.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;
class Scene;
class RoutineScheduler;

class Runtime {
public:
    // Read on every frame's many clock and list look-ups: once made, a load and a test.
    static Runtime& Get() { return made ? *made : Make(); }

    // One frame of dt seconds (capped at 1/3 s).
    void Step(float dt);
    // Runs focus(true) after the first Starts; called once by the platform at launch.
    void Launch(const std::string& firstScene);
    // Tears down every scene and routine and resets the clocks (tests).
    void Reset();

    // Phase 1 and 6 are the platform's.
    void SetInputPhase(std::function<void()> phase) { inputPhase = std::move(phase); }
    void SetRenderPhase(std::function<void()> phase) { renderPhase = std::move(phase); }
    // The phase now installed, so that a later one can run it first (the interface's events).
    const std::function<void()>& InputPhase() const { return inputPhase; }

    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    bool quitRequested() const { return quitFlag; }
    void RequestQuit() { quitFlag = true; }

    // Deferred: carried out after the current phase (or the delay on the game clock).
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyImmediate(Object* object);
    // Carries out every destruction that is due (tests stepping by hand).
    void FlushDestroyed();

    // Runs Awake/OnEnable/OnDisable as an object's active-in-hierarchy state changed.
    void RefreshActivation(GameObject& object);
    void RefreshComponent(Component& component);
    // Moves a root object into the scene that survives every load.
    void MakePersistent(GameObject* object);

    Scene& ActiveScene();
    Scene& PersistentScene();
    std::vector<Scene*> LoadedScenes();

    bool InFrame() const { return phase != 0; }
    int CurrentPhase() const { return phase; }
    long long FrameCount() const { return frameCount; }

    // Any change of objects, components, order or activity; caches of walks rebuild after it.
    void MarkHierarchyChanged() {
        ++hierarchyVersion;
        hierarchyChanges.Unknown();
    }
    // The same at or below one object (with childFreed: one of its children was freed), so that
    // a cache may redo only that part.
    void MarkHierarchyChanged(GameObject& at, bool childFreed = false) {
        ++hierarchyVersion;
        hierarchyChanges.At(at, childFreed);
    }
    unsigned long long HierarchyVersion() const { return hierarchyVersion; }
    HierarchyChanges& Changes() { return hierarchyChanges; }

    // The frame's component lists (the runtime's own; objects and scenes report changes here).
    ComponentLists& Lists() { return lists; }

    // While above 0, new objects wake only when the count returns to 0 (scene building).
    int lifecycleSuspended = 0;

    // Clocks (Time reads these).
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    float timeScale = 1.0f;

private:
    friend class SceneManager;
    friend class GameObject;

    Runtime();
    void BeginPhase(int p);
    void EndPhase();
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    template <class F>
    void ForEachLiveComponent(ComponentLists::Pass pass, F&& f);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void QueueStart(Component& component);
    void DetachAndFree(GameObject& object);

    struct PendingDestroy {
        Object* target;
        TokenPtr token;
        double dueTime;
    };

    // Made before the runtime, so it outlives it.
    RoutineScheduler& routines;
    // Before the scenes: components leave it as the scenes free them.
    ComponentLists lists;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<PendingDestroy> pendingDestroys;
    double nextDestroyDue = 0.0;  // the earliest due time in pendingDestroys
    std::function<void()> inputPhase;
    std::function<void()> renderPhase;
    std::function<void()> afterFrame;  // scene loads due at the frame boundary
    double fixedAccumulator = 0.0;
    long long frameCount = 0;
    int phase = 0;
    bool launched = false;
    bool focusSent = false;
    bool quitFlag = false;
    unsigned long long hierarchyVersion = 0;
    HierarchyChanges hierarchyChanges;
    int passDepth = 0;
    // What RefreshActivation walks, one entry per depth of refreshes inside refreshes.
    struct ActivationScratch {
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
    };
    std::vector<std::unique_ptr<ActivationScratch>> activationScratch;
    size_t activationDepth = 0;
    // Objects freed while a pass may still hold them wait here for the end of the phase.
    std::vector<std::unique_ptr<GameObject>> graveyard;

    static Runtime& Make();
    static Runtime* made;  // the one runtime, once Make has made it
};

// Engine-style free functions.
void Destroy(Object* object, float delaySeconds = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);
// Clones a template (or any object built from data) under parent.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                        bool instantiateInWorldSpace = false);

}  // namespace engine
