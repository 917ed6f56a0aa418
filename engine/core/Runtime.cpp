/*
 * Drives the frame and the life of components. Step runs numbered phases in a fixed order, and
 * each phase ends by carrying out due destructions and then freeing what died in it.
 * RefreshComponent compares what a component should be with the hooks it has already had and calls
 * those that are due; RefreshActivation does this for a subtree. Destruction marks objects dead at
 * once but holds their memory while a phase or pass runs, because callers further up the stack may
 * still be inside them.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr double kFixedStep = 0.02;
// Absorbs rounding: a frame of 0.02f is about 0.01999999955, some 4.5e-10 short of the step, and
// would otherwise miss its fixed update.
constexpr double kTolerance = 1e-9;
}  // namespace

Runtime* Runtime::made = nullptr;

Runtime& Runtime::Make() {
    static Runtime runtime;
    made = &runtime;
    return runtime;
}

Runtime::Runtime()
    : routines(RoutineScheduler::Get()),
      activeScene(std::make_unique<Scene>("Untitled")),
      persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

Scene& Runtime::ActiveScene() { return *activeScene; }
Scene& Runtime::PersistentScene() { return *persistentScene; }
std::vector<Scene*> Runtime::LoadedScenes() { return {activeScene.get(), persistentScene.get()}; }

// Seven times a frame each: inline, so the frame does not call out to learn that nothing waits.
inline void Runtime::BeginPhase(int p) {
    phase = p;
    routines.SetClock(frameCount, p);
}

// The flush comes first because it moves what it destroys into the graveyard, which is then
// emptied in the same phase.
inline void Runtime::EndPhase() {
    if (!pendingDestroys.empty()) FlushDestroyed();
    if (!graveyard.empty()) graveyard.clear();
}

void Runtime::Step(float dt) {
    // Written as a negation so that NaN, which fails every comparison, also becomes zero.
    if (!(dt >= 0.0f)) dt = 0.0f;
    if (dt > Time::maximumDeltaTime) dt = Time::maximumDeltaTime;
    ++frameCount;
    unscaledDeltaTime = dt;
    deltaTime = dt * timeScale;
    gameTime += deltaTime;
    realTime += dt;

    BeginPhase(1);
    if (inputPhase) inputPhase();
    EndPhase();

    BeginPhase(2);
    RunFixedUpdates();
    EndPhase();

    BeginPhase(3);
    MainThreadQueue::RunPending();
    RunStarts();
    // Sent after the starts, so the components started this frame have had Start before they hear
    // of the focus; once per launch.
    if (launched && !focusSent) {
        focusSent = true;
        SendApplicationFocus(true);
    }
    RunUpdates();
    EndPhase();

    BeginPhase(4);
    routines.ResumeFrameWaits(frameCount, deltaTime, unscaledDeltaTime);
    EndPhase();

    BeginPhase(5);
    RunLateUpdates();
    EndPhase();

    BeginPhase(6);
    if (renderPhase) renderPhase();
    EndPhase();

    BeginPhase(7);
    routines.ResumeEndOfFrameWaits(frameCount);
    EndPhase();

    // With the phase back at zero, what the frame boundary destroys is freed at once instead of
    // waiting in the graveyard.
    phase = 0;
    routines.SetClock(frameCount, 0);
    SceneManager::RunFrameBoundary();
}

void Runtime::Launch(const std::string& firstScene) {
    launched = true;
    focusSent = false;
    SceneManager::LoadScene(firstScene);
}

void Runtime::Reset() {
    MainThreadQueue::Clear();
    routines.StopEverything();
    pendingDestroys.clear();
    // Forgotten at once, not component by component as each is freed.
    lists.Clear();
    // DestroyNow takes the root out of the list, so the front is a new one each time and the loop
    // ends when the scene is empty.
    auto teardown = [this](std::unique_ptr<Scene>& scene) {
        while (!scene->roots.empty()) DestroyNow(*scene->roots.front());
    };
    teardown(activeScene);
    teardown(persistentScene);
    graveyard.clear();
    // OnDisable and OnDestroy ran during the teardown and may have noted components, queued starts
    // or begun routines, so the lists, the starts and the routines are cleared after it.
    lists.Clear();
    MarkHierarchyChanged();
    activeScene = std::make_unique<Scene>("Untitled");
    pendingStarts.clear();
    SceneManager::ResetState();
    routines.StopEverything();
    fixedAccumulator = 0.0;
    frameCount = 0;
    phase = 0;
    deltaTime = unscaledDeltaTime = 0.0f;
    gameTime = realTime = 0.0;
    timeScale = 1.0f;
    launched = focusSent = quitFlag = false;
    inputPhase = nullptr;
    renderPhase = nullptr;
    routines.SetClock(0, 0);
}

template <class F>
void Runtime::ForEachLiveComponent(ComponentLists::Pass pass, F&& f) {
    // The lists are brought up to date before a pass, never during one: objects made during
    // the pass wait for the next one. Nothing is freed while a pass runs (see graveyard), and
    // nothing is added to a list, so its arrays stay where they are; a component that leaves
    // only leaves a hole, and one that may no longer be called reads as none in what the pass
    // calls. That array is all the pass reads: a component is touched only to be called.
    if (passDepth == 0) lists.Sync(activeScene.get(), persistentScene.get());
    // A pass begun inside another, such as a pause sent from an Update, skips the Sync above,
    // since filing components in could move the arrays the outer pass is reading.
    Component* const* calls = lists.Calls(pass).data();
    const size_t n = lists.Calls(pass).size();
    ++passDepth;
    for (size_t i = 0; i < n; ++i)
        if (Component* c = calls[i]) f(*c);
    --passDepth;
}

// Time left over is carried on: a frame of 0.05 runs two steps and keeps 0.01, and the next frame
// of 0.05 then has 0.06 and runs three. With a time scale of zero nothing is added.
void Runtime::RunFixedUpdates() {
    fixedAccumulator += deltaTime;
    while (fixedAccumulator + kTolerance >= kFixedStep) {
        fixedAccumulator -= kFixedStep;
        ForEachLiveComponent(ComponentLists::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        Physics2D::Simulate(Time::fixedDeltaTime);
    }
    // A step let through by the tolerance can leave a tiny negative rest, which is dropped.
    if (fixedAccumulator < 0.0) fixedAccumulator = 0.0;
}

void Runtime::RunStarts() {
    std::vector<Ref<Component>> due;
    // Starts queued by a Start go into the emptied list and wait for the next frame.
    due.swap(pendingStarts);
    for (auto& ref : due) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared before the checks, so a component that is inactive now can be queued again when
        // it is next enabled.
        c->startQueued = false;
        if (c->started) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again at its next activation
        // Set and passed to the lists before the call, so the component gets its first Update in
        // this same frame.
        c->started = true;
        lists.Touch(*c);
        c->Start();
    }
}

void Runtime::RunUpdates() {
    ForEachLiveComponent(ComponentLists::kUpdate, [](Component& c) { c.Update(); });
}

void Runtime::RunLateUpdates() {
    ForEachLiveComponent(ComponentLists::kLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Runtime::QueueStart(Component& c) {
    if (c.started || c.startQueued) return;
    c.startQueued = true;
    pendingStarts.emplace_back(&c);
}

// Safe to repeat: each hook has a flag that is set before the call, so a refresh made from inside
// a hook does not run that hook again. Awake needs only an active object, while OnEnable also
// needs the component's own flag.
void Runtime::RefreshComponent(Component& c) {
    if (c.owner) MarkHierarchyChanged(*c.owner);
    else MarkHierarchyChanged();
    lists.Note(c);
    if (lifecycleSuspended > 0) return;
    if (!c.IsAlive() || !c.owner || c.owner->IsTemplate() || !c.owner->scene()) return;
    // Any of the hooks below may destroy the component, so this handle is asked before it is
    // touched again.
    Ref<Component> alive(&c);
    bool live = c.owner->activeInHierarchy() && !c.owner->destroyPending;
    if (live && !c.awoken) {
        c.awoken = true;
        c.Awake();
        if (!alive) return;
        // Awake may have deactivated its own object, in which case OnEnable must not follow.
        live = c.owner->activeInHierarchy();
    }
    bool should = live && c.enabledFlag && !c.destroying;
    if (should && !c.enableCalled) {
        c.enableCalled = true;
        c.OnEnable();
        if (alive && !c.started) QueueStart(c);
    } else if (!should && c.enableCalled) {
        c.enableCalled = false;
        c.OnDisable();
    }
    // Routines stop when the object goes inactive; disabling just the component leaves them
    // running.
    if (alive && !live) routines.StopAll(&c);
}

void Runtime::RefreshActivation(GameObject& object) {
    MarkHierarchyChanged(object);
    if (lifecycleSuspended > 0) {
        lists.Reorder();  // the lists are taken afresh once the scene is built
        return;
    }
    if (object.IsTemplate() || !object.scene()) return;
    // The hooks this runs may refresh other objects: each depth has its own lists, kept with
    // their room from one refresh to the next.
    if (activationScratch.size() <= activationDepth) activationScratch.push_back(std::make_unique<ActivationScratch>());
    ActivationScratch& scratch = *activationScratch[activationDepth];
    // Empties the lists, which lets go of the handles' tokens, and steps the depth back on every
    // way out, exceptions included.
    struct Deeper {
        ActivationScratch& scratch;
        size_t& depth;
        ~Deeper() {
            scratch.components.clear();
            scratch.objects.clear();
            --depth;
        }
    } deeper{scratch, ++activationDepth};
    std::vector<Ref<GameObject>>& order = scratch.objects;
    std::vector<Ref<Component>>& comps = scratch.components;
    // The objects are gathered before any hook runs, as hooks may add, move or destroy objects and
    // upset a walk in progress.
    object.Walk(
        [&](GameObject& go) {
            order.emplace_back(&go);
            return true;
        },
        true);
    // A round of its own, so BeforeWake has run on the components about to wake before the first
    // Awake of this refresh.
    for (auto& ref : order) {
        GameObject* go = ref.Get();
        if (!go || !go->activeInHierarchy() || go->destroyPending) continue;
        for (auto& c : go->components)
            if (!c->awoken && c->IsAlive()) c->BeforeWake();
    }
    for (auto& ref : order) {
        GameObject* go = ref.Get();
        if (!go) continue;
        comps.clear();
        // Copied as handles because a hook may add or remove components here; an added one is
        // refreshed by AddComponentInstance itself.
        for (auto& c : go->components) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            if (Component* c = cref.Get()) RefreshComponent(*c);
        }
    }
}

void Runtime::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    double due = gameTime + (delaySeconds > 0.0f ? double(delaySeconds) : 0.0);
    // Keeps the earliest due time, so that FlushDestroyed can turn back after one comparison.
    if (pendingDestroys.empty() || due < nextDestroyDue) nextDestroyDue = due;
    pendingDestroys.push_back({object, object->Token(), due});
    // An object due now still counts as alive until the flush, but this flag keeps its components
    // from waking or being enabled meanwhile.
    if (delaySeconds <= 0.0f) {
        if (auto* go = dynamic_cast<GameObject*>(object)) go->destroyPending = true;
    }
}

void Runtime::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void Runtime::FlushDestroyed() {
    // Nothing due yet: a destruction waiting for its delay costs nothing per phase.
    if (pendingDestroys.empty() || nextDestroyDue > gameTime + kTolerance) return;
    // OnDestroy may ask for more destructions, which are due at once and taken in the next round.
    // The limit ends a chain that keeps feeding itself; what is left waits for a later flush.
    for (int guard = 0; guard < 64 && !pendingDestroys.empty(); ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys) {
            // The token is asked first, since the target pointer may already dangle.
            if (!p.token->alive) continue;
            (p.dueTime <= gameTime + kTolerance ? due : later).push_back(p);
        }
        // Put back before any hook runs, so that requests made by hooks are added to this list and
        // not overwritten.
        pendingDestroys.swap(later);
        nextDestroyDue = 0.0;
        for (size_t i = 0; i < pendingDestroys.size(); ++i)
            if (i == 0 || pendingDestroys[i].dueTime < nextDestroyDue) nextDestroyDue = pendingDestroys[i].dueTime;
        if (due.empty()) break;
        for (auto& p : due) {
            // Asked again because an earlier entry may have taken this one along, as a parent does
            // its child.
            if (p.token->alive) DestroyImmediate(p.target);
        }
    }
}

// Works in whole rounds over the subtree: each OnDisable comes before the first OnDestroy, and
// objects are marked dead only after both, so hooks can still reach the rest of the tree through
// their handles.
void Runtime::DestroyNow(GameObject& object) {
    object.destroyPending = true;
    std::vector<GameObject*> order;
    object.Walk(
        [&](GameObject& go) {
            order.push_back(&go);
            return true;
        },
        true);
    // OnDisable for everything enabled, then OnDestroy for everything that woke.
    for (GameObject* go : order) {
        for (size_t i = 0; i < go->components.size(); ++i) {
            Component& c = *go->components[i];
            // Keeps a refresh made from a hook from enabling the component again.
            c.destroying = true;
            if (c.enableCalled) {
                c.enableCalled = false;
                c.OnDisable();
            }
        }
    }
    for (GameObject* go : order) {
        for (size_t i = 0; i < go->components.size(); ++i) {
            Component& c = *go->components[i];
            routines.StopAll(&c);
            if (c.awoken) {
                c.awoken = false;
                c.OnDestroy();
            }
        }
    }
    for (GameObject* go : order) {
        for (auto& c : go->components) {
            c->MarkDestroyed();
            lists.Touch(*c);
        }
        go->MarkDestroyed();
    }
    DetachAndFree(object);
}

void Runtime::DestroyComponentNow(Component& c) {
    c.destroying = true;
    if (c.enableCalled) {
        c.enableCalled = false;
        c.OnDisable();
    }
    routines.StopAll(&c);
    if (c.awoken) {
        c.awoken = false;
        c.OnDestroy();
    }
    c.MarkDestroyed();
    lists.Touch(c);
    auto& list = c.owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    // Outside a phase or pass this local owner frees the component on return.
    std::unique_ptr<Component> freed = std::move(*it);
    list.erase(it);
    MarkHierarchyChanged(*c.owner);
    if (passDepth > 0 || phase != 0) {
        // Kept alive (already marked destroyed) until the phase ends.
        GameObject* holder = GameObject::MakeDetached("destroyed component").release();
        holder->components.push_back(std::move(freed));
        graveyard.emplace_back(holder);
    }
}

void Runtime::DetachAndFree(GameObject& object) {
    auto* list = object.parentObject ? &object.parentObject->children
                                     : (object.ownerScene ? &object.ownerScene->roots : nullptr);
    if (!list) return;  // a detached tree is freed by its owner
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list->end()) return;
    std::unique_ptr<GameObject> freed = std::move(*it);
    list->erase(it);
    // A freed root may have held a root canvas: its place is not told.
    if (object.parentObject) MarkHierarchyChanged(*object.parentObject, true);
    else MarkHierarchyChanged();
    // Otherwise the subtree is freed as the local owner goes out of scope.
    if (passDepth > 0 || phase != 0) graveyard.push_back(std::move(freed));
}

void Runtime::SendApplicationFocus(bool hasFocus) {
    ForEachLiveComponent(ComponentLists::kAny, [&](Component& c) {
        if (c.isActiveAndEnabled()) c.OnApplicationFocus(hasFocus);
    });
}

void Runtime::SendApplicationPause(bool paused) {
    ForEachLiveComponent(ComponentLists::kAny, [&](Component& c) {
        if (c.isActiveAndEnabled()) c.OnApplicationPause(paused);
    });
}

void Runtime::SendApplicationQuit() {
    ForEachLiveComponent(ComponentLists::kAny, [&](Component& c) {
        if (c.isActiveAndEnabled()) c.OnApplicationQuit();
    });
    // Comes after the hooks, so preferences set while quitting are included.
    PreferenceStore::Instance().Flush();
}

void Destroy(Object* object, float delaySeconds) { Runtime::Get().Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { Runtime::Get().DestroyImmediate(object); }

void DontDestroyOnLoad(GameObject* object) { Runtime::Get().MakePersistent(object); }

void Runtime::MakePersistent(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    GameObject* top = object->root();
    if (top != object) Log::Warning("Runtime: DontDestroyOnLoad only works for root objects; keeping its root");
    Scene& persistent = PersistentScene();
    // A root already kept is left alone, as is a tree that no scene owns.
    if (top->ownerScene == &persistent || !top->ownerScene) return;
    auto& from = top->ownerScene->roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == top; });
    if (it == from.end()) return;
    auto self = std::move(*it);
    from.erase(it);
    // No activation refresh is needed, since a root's activity rests on its own flag and not on
    // its scene.
    persistent.AdoptRoot(std::move(self));
    MarkHierarchyChanged(*top);
}

}  // namespace engine
