/*
 * Shares one dependency check among many callers. A request is either answered from the cached
 * status or queued in activeAction, and it starts a check only when none is running. The state is
 * static, so it does not depend on which component asked, and the service's answer needs no live
 * checker.
 */
#include "services/VelmoraFirebaseDependencyChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/util/Log.h"
#include "services/IDependencyCheckService.h"

REGISTER_COMPONENT(VelmoraFirebaseDependencyChecker);

VelmoraFirebaseDependencyChecker* VelmoraFirebaseDependencyChecker::Instance() {
    if (instance) return instance.Get();
    engine::GameObject* tagged = engine::FindGameObjectWithTag("FirebaseDependencyChecker");
    auto* checker = tagged ? tagged->GetComponent<VelmoraFirebaseDependencyChecker>() : nullptr;
    if (!checker) {
        engine::Log::Error("FirebaseDependancyChecker: Could not find FirebaseDependencyChecker object");
        return nullptr;
    }
    instance = checker;
    engine::DontDestroyOnLoad(&checker->gameObject());
    return checker;
}

void VelmoraFirebaseDependencyChecker::ResetState() {
    instance.Reset();
    status.reset();
    activeAction.Clear();
    isDependencyCheckActive = false;
}

void VelmoraFirebaseDependencyChecker::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void VelmoraFirebaseDependencyChecker::CheckAndFixDependenciesAsync(Callback onComplete, bool forceRefresh) {
    StartCoroutine(Request(std::move(onComplete), forceRefresh));
}

engine::Routine VelmoraFirebaseDependencyChecker::Request(Callback onComplete, bool forceRefresh) {
    if (status && !forceRefresh) {
        if (onComplete) onComplete(*status);
    } else {
        // Queued before the check starts, so that an answer given within the call still reaches
        // it.
        if (onComplete) activeAction += std::move(onComplete);
        if (!isDependencyCheckActive) CheckDependencies();
    }
    // Makes this function a coroutine; the work above is done by then and does not depend on the
    // next frame.
    co_await engine::NextFrame();
}

// One check of the service; its answer comes on the main thread.
void VelmoraFirebaseDependencyChecker::CheckDependencies() {
    // Set before the call: if the service answered at once, setting it afterwards would leave it
    // true and block later checks.
    isDependencyCheckActive = true;
    IDependencyCheckService::Current().CheckAndFixDependenciesAsync([](const ServiceTask& task, DependencyStatus found) {
        if (task.IsSuccessful()) {
            // Stored first, so a callback that reads Status() sees the new outcome.
            status = found;
            activeAction.Invoke(found);
            activeAction.Clear();
        } else {
            // The queued callbacks are neither called nor dropped; they wait for a later check
            // that succeeds.
            engine::Log::Error("VelmoraFirebaseDependencyChecker: the dependency check failed: " +
                               (task.error.empty() ? std::string("canceled") : task.error));
        }
        isDependencyCheckActive = false;
    });
}
