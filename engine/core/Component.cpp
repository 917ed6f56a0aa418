#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/util/Log.h"

namespace engine {

Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name; }

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    Runtime::Get().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && enabledFlag && owner && owner->activeInHierarchy() && !owner->IsTemplate();
}

Coroutine Component::StartCoroutine(Routine routine) { return StartCoroutine(std::string(), std::move(routine)); }

Coroutine Component::StartCoroutine(const std::string& routineName, Routine routine) {
    if (!IsAlive() || !owner || !owner->activeInHierarchy() || owner->IsTemplate()) {
        Log::Error("Component: Coroutine couldn't be started because the game object '" +
                   (owner ? owner->name : std::string()) + "' is inactive!");
        return Coroutine();
    }
    return RoutineScheduler::Get().Start(this, std::move(routine), routineName);
}

void Component::StopCoroutine(const Coroutine& routine) { RoutineScheduler::Get().Stop(routine.Id()); }
void Component::StopCoroutine(const std::string& routineName) {
    RoutineScheduler::Get().StopByName(this, routineName);
}
void Component::StopAllCoroutines() { RoutineScheduler::Get().StopAll(this); }

}  // namespace engine
